#pragma once
// The flash notice: one line of text shown for 850 ms, then the window closes by itself.
//   form<frmInfo>().lblMsg->setText("Operazione eseguita");
//   form<frmInfo>().Show(vbModal);
#include "core/forms/form.h"

class QLabel;

class frmInfo : public Form {
    Q_OBJECT
public:
    frmInfo();
    QLabel* lblMsg;

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

// Shows text (Italian; translated when shown) as a flash notice.
void showFlashNotice(const QString& text);
