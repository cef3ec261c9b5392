/*
 * Shows the program's preferences on tabbed pages and hands them back as a PreferenceValues. The
 * constructor builds the pages, connects the signals and then loads the given values with fill;
 * values() reads the widgets back, and nothing is stored here. OKBtnClick accepts the dialog only
 * once its paths pass the checks, while CancelClick rejects it. With a plug-in present, showEvent
 * puts the plug-in's page in place of the label editor's, and OK and Cancel tell the plug-in how
 * the dialog ended. Callbacks such as message, execHost and browseLogo let the owner take over
 * messages and nested dialogs.
 */
#include "labeldesigner/common/preferences.h"

#include "labeldesigner/common/help.h"
#include "labeldesigner/common/dialogparts.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "platform/windowhandles.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace labeldesigner {

// Turns the memo's lines into one text with "|" between them, dropping empty lines: "A", "", "B"
// becomes "A|B". They must not be kept, because returnAddressLines stops at the first empty item.
QString returnAddressSetting(const QString& memoText) {
    QStringList kept;
    for (const QString& line : memoText.split(u'\n')) {
        const QString l = QString(line).remove(u'\r');
        if (!l.isEmpty()) kept << l;
    }
    return kept.join(u'|');
}

// The reverse of returnAddressSetting. The first empty item ends the address, so "A|B||C" gives A
// and B, and a setting without text gives no lines.
QStringList returnAddressLines(const QString& setting) {
    QStringList lines;
    for (const QString& item : setting.split(u'|')) {
        if (item.isEmpty()) break;
        lines << item;
    }
    return lines;
}

// Captions and patterns alternate, all joined by "|", with several patterns in one entry split by
// ";". SelectFileClick passes this form to browseLogo as it is, and through dialogNameFilters to
// the Qt dialog.
QString logoFileTypes() {
    return QStringList{QStringLiteral("All Graphics Files|*.BMP;*.PCX;*.TIF;*.JPG;*.PNG;*.EMF;*.WMF"),
                       QStringLiteral("Bitmap Files (*.BMP)|*.BMP"), QStringLiteral("Metafiles (*.WMF, *.EMF)|*.WMF;*.EMF"),
                       QStringLiteral("PCX Files (*.PCX)|*.PCX"), QStringLiteral("TIFF Files (*.TIF)|*.TIF"),
                       QStringLiteral("JPEG Files (*.JPG)|*.JPG"), QStringLiteral("PNG Files (*.PNG)|*.PNG")}
        .join(u'|');
}

QString fontCaption(const QFont& font) {
    // A font sized in pixels has no point size and reports a negative one, so the caption says 12
    // for it. Fractions are rounded: 10.5 shows as 11.
    return QStringLiteral("%1 pt. %2").arg(qRound(font.pointSizeF() > 0 ? font.pointSizeF() : 12)).arg(font.family());
}

namespace {

QCheckBox* check(QWidget* page, QBoxLayout* layout, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, page);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumHeight(32);
    layout->addWidget(c);
    return c;
}

// Radio buttons exclude each other among the children of one parent, so each pair needs a group
// box of its own as page; the units and the start-up choice would otherwise switch each other off.
QRadioButton* radio(QWidget* page, QBoxLayout* layout, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, page);
    r->setObjectName(QString::fromLatin1(name));
    r->setMinimumHeight(32);
    layout->addWidget(r);
    return r;
}

// The edit is only created here, and the caller puts it in a layout. The length limit also cuts
// text set by code, so a longer stored value is shortened when fill loads it.
QLineEdit* edit(QWidget* page, const char* name, int maxLength) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setMinimumHeight(36);
    return e;
}

// A captioned edit with its "Browse..." key on one row.
QPushButton* browseRow(QWidget* page, QBoxLayout* layout, const QString& caption, QLineEdit* e, const char* button) {
    auto* label = new QLabel(caption, page);
    // The buddy makes the caption's "&" letter move the focus to the edit.
    label->setBuddy(e);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget(e, 1);
    QPushButton* b = addTouchButton(page, row, button, QStringLiteral("Browse..."));
    layout->addLayout(row);
    return b;
}

// Points layout at the new page's column, so the constructor's one variable always stands for the
// page made last. A page's widgets must be added before the next page is made.
QWidget* newPage(QTabWidget* tabs, const char* name, const QString& caption, QVBoxLayout*& layout) {
    auto* page = new QWidget(tabs);
    page->setObjectName(QString::fromLatin1(name));
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    tabs->addTab(page, caption);
    return page;
}

}  // namespace

// plugin may be null, and each use tests for that. The pointer is kept for the dialog's lifetime,
// so the plug-in must last as long.
TPreferencesDlg::TPreferencesDlg(QWidget* parent, const PreferenceValues& current,
                                 shellapi::IMarloxShellExtensible* plugin)
    : QDialog(parent), plugin_(plugin) {
    setUpFixedDialog(*this, "TPreferencesDlg", QStringLiteral("Preferences"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 36px; padding: 0 12px; }"));
    column->addWidget(Pages, 1);

    QVBoxLayout* l = nullptr;
    UserInfoTS = newPage(Pages, "UserInfoTS", QStringLiteral("User Information"), l);
    auto* memoLabel = new QLabel(QStringLiteral("Default &Return Address"), UserInfoTS);
    l->addWidget(memoLabel);
    ReturnAddrMemo = new QPlainTextEdit(UserInfoTS);
    ReturnAddrMemo->setObjectName(QStringLiteral("ReturnAddrMemo"));
    ReturnAddrMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ReturnAddrMemo->setMinimumHeight(160);
    // Lets eventFilter see the memo's Escape key before the memo does.
    ReturnAddrMemo->installEventFilter(this);
    memoLabel->setBuddy(ReturnAddrMemo);
    l->addWidget(ReturnAddrMemo);
    FileName = edit(UserInfoTS, "FileName", 265);
    SelectFile = browseRow(UserInfoTS, l, QStringLiteral("Default &Logo File"), FileName, "SelectFile");
    l->addStretch();

    GeneralTS = newPage(Pages, "GeneralTS", QStringLiteral("General Settings"), l);
    auto* units = new QGroupBox(QStringLiteral("Units of Measure"), GeneralTS);
    units->setObjectName(QStringLiteral("Units"));
    auto* unitsRow = new QHBoxLayout(units);
    UnitsEnglish = radio(units, unitsRow, "UnitsEnglish", QStringLiteral("&English (Inches)"));
    UnitsMetric = radio(units, unitsRow, "UnitsMetric", QStringLiteral("&Metric"));
    l->addWidget(units);
    DisplayRulers = check(GeneralTS, l, "DisplayRulers", QStringLiteral("Show &Rulers"));
    Shadow = check(GeneralTS, l, "Shadow", QStringLiteral("Show Sh&adows"));
    ShowPrintDlg = check(GeneralTS, l, "ShowPrintDlg", QStringLiteral("Show Print Progress &Dialog"));
    ShowSidebarCaption = check(GeneralTS, l, "ShowSidebarCaption", QStringLiteral("Show &Caption for Sidebar Icons"));
    auto* fontBox = new QGroupBox(QStringLiteral("Font Settings"), GeneralTS);
    auto* fontRow = new QHBoxLayout(fontBox);
    DefaultFontEdit = edit(fontBox, "DefaultFontEdit", 100);
    // The text is only a caption for font_; SetDefaultFont changes both together, so they can't
    // drift apart.
    DefaultFontEdit->setReadOnly(true);
    fontRow->addWidget(DefaultFontEdit, 1);
    Button1 = addTouchButton(fontBox, fontRow, "Button1", QStringLiteral("&Select..."));
    l->addWidget(fontBox);
    auto* copiesRow = new QHBoxLayout;
    auto* copiesLabel = new QLabel(QStringLiteral("Default &Number of Copies"), GeneralTS);
    CopiesCounter = new QSpinBox(GeneralTS);
    CopiesCounter->setObjectName(QStringLiteral("CopiesCounter"));
    // Values set by code are held to this range as well: 0 copies becomes 1 and 1500 becomes 999.
    CopiesCounter->setRange(1, 999);
    CopiesCounter->setMinimumSize(90, 36);
    copiesLabel->setBuddy(CopiesCounter);
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(CopiesCounter);
    copiesRow->addStretch();
    l->addLayout(copiesRow);
    l->addStretch();

    FunctionalTS = newPage(Pages, "FunctionalTS", QStringLiteral("Functional Settings"), l);
    MinimizeToSysTray = check(FunctionalTS, l, "MinimizeToSysTray", QStringLiteral("&Minimize To System Tray"));
    QuickPrint = check(FunctionalTS, l, "QuickPrint", QStringLiteral("Enable &Quick Print from System Tray"));
    NoSavePrompt = check(FunctionalTS, l, "NoSavePrompt", QStringLiteral("Suppress \"&Save File\" prompt"));
    LaunchMinimized = check(FunctionalTS, l, "LaunchMinimized", QStringLiteral("Start &program in System Tray"));
    l->addStretch();

    FolderTS = newPage(Pages, "FolderTS", QStringLiteral("Folder Settings"), l);
    LabelDirEdit = edit(FolderTS, "LabelDirEdit", 260);
    LabelDirBtn = browseRow(FolderTS, l, QStringLiteral("&Label File Folder"), LabelDirEdit, "LabelDirBtn");
    AddrBookDirEdit = edit(FolderTS, "AddrBookDirEdit", 260);
    AddrBookDirBtn = browseRow(FolderTS, l, QStringLiteral("&Address Book Folder"), AddrBookDirEdit, "AddrBookDirBtn");
    ClipartDirEdit = edit(FolderTS, "ClipartDirEdit", 260);
    ClipartDirBtn = browseRow(FolderTS, l, QStringLiteral("&Clipart Folder"), ClipartDirEdit, "ClipartDirBtn");
    l->addStretch();

    LabelEditorTS = newPage(Pages, "LabelEditorTS", QStringLiteral("Label Editor"), l);
    AutoPrint = check(LabelEditorTS, l, "AutoPrint", QStringLiteral("&Paste Button Automatically Prints"));
    NoCheckLabelSize = check(LabelEditorTS, l, "NoCheckLabelSize", QStringLiteral("Suppress \"&Check Label Size\" warning"));
    Zip9Only = check(LabelEditorTS, l, "Zip9Only", QStringLiteral("Use &POSTNET Barcodes for 9 Digit ZIP codes only"));
    OptimalPrint = check(LabelEditorTS, l, "OptimalPrint", QStringLiteral("&Optimize Graphic && Barcode Printing for Best Quality"));
    auto* start = new QGroupBox(QStringLiteral("Start-up Label"), LabelEditorTS);
    auto* startColumn = new QVBoxLayout(start);
    ReOpen = radio(start, startColumn, "ReOpen", QStringLiteral("&Open Last Saved File"));
    AlwaysOpen = radio(start, startColumn, "AlwaysOpen", QStringLiteral("&Always Start With This Label"));
    auto* fileRow = new QHBoxLayout;
    LabelFileEdit = edit(start, "LabelFileEdit", 260);
    fileRow->addWidget(LabelFileEdit, 1);
    BrowseLabelFileBtn = addTouchButton(start, fileRow, "BrowseLabelFileBtn", QStringLiteral("Browse..."));
    startColumn->addLayout(fileRow);
    l->addWidget(start);
    l->addStretch();

    // Created but not yet added as a tab; showEvent adds it when there is a plug-in, under the
    // name the plug-in gives.
    AddInTS = new QWidget(Pages);
    AddInTS->setObjectName(QStringLiteral("AddInTS"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = addTouchButton(this, buttons, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = addTouchButton(this, buttons, "CancelBtn", QStringLiteral("Cancel"));
    HelpBtn = addTouchButton(this, buttons, "HelpBtn", QStringLiteral("Help"));
    column->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelClick(); });
    // The same context number as the User Information page and the others: help is for the dialog
    // as a whole.
    connect(HelpBtn, &QPushButton::clicked, this, [] { showContextHelp(113); });
    // Only the enabled state follows. The Quick Print box keeps its check mark while disabled, and
    // values() still returns it.
    connect(MinimizeToSysTray, &QCheckBox::toggled, QuickPrint, &QWidget::setEnabled);
    // Both buttons lead to one handler, which reads the state of AlwaysOpen and so needn't know
    // which was clicked.
    connect(ReOpen, &QRadioButton::clicked, this, [this] { AlwaysOpenClick(); });
    connect(AlwaysOpen, &QRadioButton::clicked, this, [this] { AlwaysOpenClick(); });
    connect(SelectFile, &QPushButton::clicked, this, [this] { SelectFileClick(); });
    connect(LabelDirBtn, &QPushButton::clicked, this,
            [this] { FolderBrowseClick(LabelDirEdit, QStringLiteral("Select label file directory")); });
    connect(AddrBookDirBtn, &QPushButton::clicked, this,
            [this] { FolderBrowseClick(AddrBookDirEdit, QStringLiteral("Select list file directory")); });
    connect(ClipartDirBtn, &QPushButton::clicked, this,
            [this] { FolderBrowseClick(ClipartDirEdit, QStringLiteral("Select clipart file directory")); });
    connect(BrowseLabelFileBtn, &QPushButton::clicked, this, [this] { BrowseLabelFileBtnClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Runs for typing and for text set by code alike, which is why fill resets memoEdited_
    // afterwards. Cutting the text sets it again and so re-enters this handler: 600 characters are
    // cut to 512, and the second run finds nothing more to cut.
    connect(ReturnAddrMemo, &QPlainTextEdit::textChanged, this, [this] {
        memoEdited_ = true;
        const QString text = ReturnAddrMemo->toPlainText();
        if (text.size() > 512) ReturnAddrMemo->setPlainText(text.left(512));  // at most 512 characters
    });
    connect(Pages, &QTabWidget::currentChanged, this, [this](int) {
        // The plug-in draws into the page's native window, so it is given the handle whenever its
        // tab becomes the current one.
        if (Pages->currentWidget() == AddInTS && plugin_) plugin_->ShowPreferencesTab(platform::windowHandle(AddInTS));
    });

    // Comes after the widgets exist, since fill writes to nearly all of them.
    fill(current);
    resize(760, 560);
}

// Loads the widgets from v and sets the dependent enabled states itself. The signals can't be
// relied on for that: toggled is silent when a box already has the wanted state, and clicked is
// silent for changes made by code.
void TPreferencesDlg::fill(const PreferenceValues& v) {
    ReturnAddrMemo->setPlainText(returnAddressLines(v.returnAddress).join(u'\n'));
    // Must follow setPlainText, whose change signal has just set the flag.
    memoEdited_ = false;
    FileName->setText(v.logoFile);
    (v.metric ? UnitsMetric : UnitsEnglish)->setChecked(true);
    DisplayRulers->setChecked(v.displayRulers);
    Shadow->setChecked(v.showShadows);
    ShowPrintDlg->setChecked(v.showPrintDialog);
    ShowSidebarCaption->setChecked(v.showSidebarCaptions);
    SetDefaultFont(v.defaultFont);
    CopiesCounter->setValue(v.copies);
    MinimizeToSysTray->setChecked(v.minimizeToTray);
    QuickPrint->setChecked(v.quickPrint);
    // A box that was unchecked and stays so sends no toggled signal, so without this line Quick
    // Print would remain enabled.
    QuickPrint->setEnabled(v.minimizeToTray);
    NoSavePrompt->setChecked(v.noSavePrompt);
    LaunchMinimized->setChecked(v.launchMinimized);
    LabelDirEdit->setText(v.labelFolder);
    AddrBookDirEdit->setText(v.addressBookFolder);
    ClipartDirEdit->setText(v.clipartFolder);
    AutoPrint->setChecked(v.autoPrint);
    NoCheckLabelSize->setChecked(v.noCheckLabelSize);
    Zip9Only->setChecked(v.zip9Only);
    OptimalPrint->setChecked(v.optimalPrint);
    (v.alwaysOpen ? AlwaysOpen : ReOpen)->setChecked(true);
    LabelFileEdit->setText(v.startupLabel);
    LabelFileEdit->setEnabled(v.alwaysOpen);
    BrowseLabelFileBtn->setEnabled(v.alwaysOpen);
}

// Can be called at any time and changes nothing. It also reads widgets on a page that showEvent
// has taken out of the tabs, so their loaded values come back unchanged.
PreferenceValues TPreferencesDlg::values() const {
    PreferenceValues v;
    // Blanks and line ends around the whole address are trimmed before its lines are joined.
    v.returnAddress = returnAddressSetting(ReturnAddrMemo->toPlainText().trimmed());
    v.logoFile = FileName->text();
    v.metric = UnitsMetric->isChecked();
    v.displayRulers = DisplayRulers->isChecked();
    v.showShadows = Shadow->isChecked();
    v.showPrintDialog = ShowPrintDlg->isChecked();
    v.showSidebarCaptions = ShowSidebarCaption->isChecked();
    // Taken from the member because the edit's caption holds only a rounded size and the family,
    // not bold, italic or the other styles.
    v.defaultFont = font_;
    v.copies = CopiesCounter->value();
    v.minimizeToTray = MinimizeToSysTray->isChecked();
    v.quickPrint = QuickPrint->isChecked();
    v.noSavePrompt = NoSavePrompt->isChecked();
    v.launchMinimized = LaunchMinimized->isChecked();
    v.labelFolder = LabelDirEdit->text();
    v.addressBookFolder = AddrBookDirEdit->text();
    v.clipartFolder = ClipartDirEdit->text();
    v.autoPrint = AutoPrint->isChecked();
    v.noCheckLabelSize = NoCheckLabelSize->isChecked();
    v.zip9Only = Zip9Only->isChecked();
    v.optimalPrint = OptimalPrint->isChecked();
    v.alwaysOpen = AlwaysOpen->isChecked();
    v.startupLabel = LabelFileEdit->text();
    return v;
}

// Tells whether the memo was touched since fill, not whether the text differs: typing a letter and
// deleting it again still gives true.
bool TPreferencesDlg::returnAddressChanged() const { return memoEdited_; }

// Keeps the font and shows it in two ways: size and family as words, the styles on the edit
// itself. The edit keeps its own size, so a 72 point choice does not enlarge the field.
void TPreferencesDlg::SetDefaultFont(const QFont& font) {
    font_ = font;
    DefaultFontEdit->setText(fontCaption(font));
    QFont shown = DefaultFontEdit->font();
    shown.setBold(font.bold());
    shown.setItalic(font.italic());
    shown.setUnderline(font.underline());
    shown.setStrikeOut(font.strikeOut());
    DefaultFontEdit->setFont(shown);
}

// Puts the right set of tabs in place on every show. indexOf gives -1 for a page that is not a
// tab, and testing for that keeps a second show from adding or removing a page twice.
void TPreferencesDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    const int editor = Pages->indexOf(LabelEditorTS), addIn = Pages->indexOf(AddInTS);
    if (plugin_) {
        // removeTab leaves the page and its widgets alive, which values() and OKBtnClick depend
        // on. addIn was read before the removal, but it is only tested for being negative, so the
        // shift of positions does no harm.
        if (editor >= 0) Pages->removeTab(editor);
        if (addIn < 0) {
            QString name;
            plugin_->GetFriendlyComponentName(&name);
            Pages->addTab(AddInTS, name);
        }
    } else if (editor < 0) {
        Pages->addTab(LabelEditorTS, QStringLiteral("Label Editor"));
    }
    // Each show starts on the first page, whatever page was open last.
    Pages->setCurrentWidget(UserInfoTS);
    ReturnAddrMemo->setFocus();
}

bool TPreferencesDlg::eventFilter(QObject* watched, QEvent* e) {
    // Escape in the memo cancels the dialog (without telling the plug-in's page)
    if (watched == ReturnAddrMemo && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Escape outside the memo is caught here because QDialog would only reject the dialog, and the
// plug-in would not hear of it. Other keys, such as Enter for the default button, go on to
// QDialog.
void TPreferencesDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        CancelClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The single way to run the file, folder and font dialogs. When execHost is set it runs them in
// place of exec and its result is used the same way.
int TPreferencesDlg::run(QDialog& d) { return execHost ? execHost(d) : d.exec(); }

// Reports a failed check and takes the user to the field. It always returns false, so OKBtnClick
// can return its result directly. The page is brought up before the field gets the focus, and is
// left alone if it is not among the tabs.
bool TPreferencesDlg::fail(QWidget* page, QWidget* field, const QString& text) {
    if (message) message(text);
    if (Pages->indexOf(page) >= 0) Pages->setCurrentWidget(page);
    field->setFocus();
    return false;
}

// Checks the logo, the start-up label and then the folders, and stops at the first failure, so the
// user sees one message at a time. False means the dialog is still open.
bool TPreferencesDlg::OKBtnClick() {
    // Takes the focus off the field being edited before the checks read the fields.
    if (QWidget* page = Pages->currentWidget()) page->setFocus();
    const QString logo = FileName->text();
    // An empty logo field is allowed and means there is nothing to check.
    if (!logo.isEmpty() && !FileExistsNoWildcards(logo))
        return fail(UserInfoTS, FileName,
                    QStringLiteral("The logo file was not found, or is not a valid clipart format. Please select another file."));
    // The label file matters only while "Always Start With This Label" is chosen; otherwise its
    // text is not checked.
    if (AlwaysOpen->isChecked() && !FileExistsNoWildcards(LabelFileEdit->text()))
        return fail(LabelEditorTS, LabelFileEdit, QStringLiteral("The label file was not found. Please select another file."));
    for (QLineEdit* folder : {LabelDirEdit, AddrBookDirEdit, ClipartDirEdit}) {
        const QString path = folder->text();
        // Unlike the logo, a folder may not be blank. Both failures end up below, where the
        // message is picked by which one it was.
        if (!path.isEmpty() && QFileInfo::exists(path)) continue;
        return fail(FolderTS, folder,
                    path.isEmpty() ? QStringLiteral("Directory settings may not be blank. Please enter a directory path.")
                                   : QStringLiteral("The directory '%1' does not exist. Please select another directory.").arg(path));
    }
    // Reached only after all checks have passed, so the plug-in's page is not closed while the
    // dialog stays open. It gets 0 here and 1 from CancelClick.
    if (plugin_) plugin_->ClosePreferencesTab(0);
    accept();
    return true;
}

void TPreferencesDlg::CancelClick() {
    reject();
    if (plugin_) plugin_->ClosePreferencesTab(1);
}

// The edit and its browse key are usable only for a fixed start-up label. The focus moves only if
// their page is the one showing.
void TPreferencesDlg::AlwaysOpenClick() {
    const bool on = AlwaysOpen->isChecked();
    LabelFileEdit->setEnabled(on);
    BrowseLabelFileBtn->setEnabled(on);
    if (on && Pages->currentWidget() == LabelEditorTS) LabelFileEdit->setFocus();
}

void TPreferencesDlg::SelectFileClick() {
    const QString title = QStringLiteral("Select Default Logo File");
    if (browseLogo) {
        // No value means that nothing was chosen, and the field keeps its text.
        if (const auto chosen = browseLogo(title, ClipartDirEdit->text(), FileName->text(), logoFileTypes()))
            FileName->setText(*chosen);
        return;
    }
    QFileDialog dlg(this, title, ClipartDirEdit->text());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters(dialogNameFilters(logoFileTypes()));
    // Preselects the present logo, if there is one; otherwise the dialog just opens in the clipart
    // folder as it stands in the field, saved or not.
    if (!FileName->text().isEmpty()) dlg.selectFile(FileName->text());
    if (run(dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) FileName->setText(dlg.selectedFiles().first());
}

// Serves all three folder fields: the edit gives the starting folder and receives the choice.
// Cancelling leaves it as it was.
void TPreferencesDlg::FolderBrowseClick(QLineEdit* folder, const QString& caption) {
    QFileDialog dlg(this, caption, folder->text());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    dlg.setFileMode(QFileDialog::Directory);
    if (run(dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) folder->setText(dlg.selectedFiles().first());
}

void TPreferencesDlg::BrowseLabelFileBtnClick() {
    // There is no dialog of its own to fall back on, so without the callback the key does nothing.
    if (!browseLabelFile) return;
    // The folder last opened goes first; the label folder typed on the Folder Settings page is
    // used only when there is none.
    const QString folder = LastOpenFolder.isEmpty() ? LabelDirEdit->text() : LastOpenFolder;
    if (const auto chosen = browseLabelFile(folder)) LabelFileEdit->setText(*chosen);
}

void TPreferencesDlg::Button1Click() {
    QFontDialog dlg(font_, this);
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    dlg.setOption(QFontDialog::ScalableFonts);
    if (run(dlg) != QDialog::Accepted) return;
    // Goes through SetDefaultFont so that the caption and font_ change together; a cancelled
    // dialog has already returned.
    SetDefaultFont(dlg.selectedFont());
}

}  // namespace labeldesigner
