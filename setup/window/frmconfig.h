#pragma once
// FrmConfig, "Configurazione Database": shows the database folder and lets the user type or
// browse a new one; "Con&ferma" replaces the folder held in memory and closes. It writes no file:
// the opener decides what the new folder is for. Installed at load as the start-up's prompt for
// the master's database folder of a room station.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmConfig : public Form {
    Q_OBJECT
public:
    FrmConfig();

    QGroupBox* FrPath;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command2;
    ControlArray<QPushButton> Command1{this, "Command1"};

    void Command1_Click(int index);
    void Command2_Click();
    bool editing() const;

    // The system's folder browser: the folder chosen (its Windows path), empty when cancelled.
    static std::function<QString()>& folderChooser();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setEditing(bool on);
};
