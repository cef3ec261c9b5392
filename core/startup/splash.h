#pragma once
// The start-up window. Its load checks the station's three INI files, settles the role, the
// database root and the folders and loads the interface settings; its activation runs Main, then
// hides and unloads it. The main window shows it again (modally) to start the station anew.
#include "core/forms/form.h"

class QFrame;
class QLabel;

class frmSplash : public Form {
    Q_OBJECT
public:
    frmSplash();

    QFrame* FrameSplash;
    QLabel* Image6;
    QLabel* ImgBandiera;
    QLabel* lblWarning;
    QLabel* lblVersion;
    QLabel* LblDistributore;
    QLabel* lblPlatform;
    QLabel* lblProductName;
    QLabel* ShapeAstraneSplash;

    void SequenzaSplash();
    void EffetoAstraneSplah();

    // The load ended the program (a missing INI file, no usable database root).
    bool startStopped() const { return stopped_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    bool stopped_ = false;
    bool started_ = false;
};

// The backup folder of a station other than the master: "\Vexano\BckP" on the drive of the root
// that the master shares (\\PC1\C\PROGRAMMA gives \\PC1\C\Vexano\BckP).
QString remoteBackupFolder(const QString& root);
