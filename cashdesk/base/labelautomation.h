#pragma once
// The label-design program as the till drives it: an add-in that opens and prints label files
// and the contents of the open label. By default these are MarloxLbl's automation objects
// "Marlox.MarloxAddIn" and "Marlox.MarloxLabels", created through the class registry (MarloxLbl
// is started for automation when it is not running). Tests may install a recording double.
#include <QString>
#include <functional>
#include <memory>

class LabelAutomation {
public:
    virtual ~LabelAutomation() = default;
    virtual bool open(const QString& path) = 0;               // the add-in's Open
    virtual QString objectNames() = 0;                        // the label's GetObjectNames(False)
    virtual bool setField(const QString& name, const QString& text) = 0;
    virtual bool print(int copies, bool showDialog) = 0;      // the add-in's Print
};

// Creates the two automation objects; nullptr when either cannot be created.
using LabelAutomationFactory = std::function<std::unique_ptr<LabelAutomation>()>;
LabelAutomationFactory& labelAutomationFactory();
void resetLabelAutomationFactory();

// Copies of a label from the quantity text: the leading decimal number ("." as the mark), rounded
// half to even when above 1; otherwise 1.
int labelCopies(const QString& quantita);
