/*
 * Offers the current date and time in the system locale's formats and keeps the chosen text. The
 * list is built from one reading of the clock, and again from a new reading when either check box
 * changes. While started_ is false the signal handlers do nothing, so code that fills the list
 * also sets the chosen text itself. A process-wide override can replace the formats for tests.
 */
#include "tapeplugin/dialogs/datedialog.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "tapeplugin/dialogs/dialogcommon.h"

namespace tape {

namespace {
std::optional<DateFormats>& formatsForTests() {
    static std::optional<DateFormats> f;
    return f;
}
}  // namespace

DateFormats LocaleDateFormats() {
    if (formatsForTests()) return *formatsForTests();
    const QLocale l = QLocale::system();
    DateFormats f;
    // The short and narrow formats can be the same; DateTexts drops the repeated text.
    f.shortDates = {l.dateFormat(QLocale::ShortFormat), l.dateFormat(QLocale::NarrowFormat)};
    f.longDates = {l.dateFormat(QLocale::LongFormat)};
    f.times = {l.timeFormat(QLocale::ShortFormat), l.timeFormat(QLocale::LongFormat)};
    return f;
}

void setDateFormatsForTests(std::optional<DateFormats> formats) { formatsForTests() = std::move(formats); }

QString TimeSuffix(int hour, int minute, bool twentyFourHour) {
    if (twentyFourHour) return QString::asprintf(", %d:%02d", hour, minute);
    // Hours 0 and 12 both show as 12: 0:05 gives ", 12:05 am", 12:05 gives ", 12:05 pm" and 13:05
    // gives ", 1:05 pm".
    const int shown = hour == 0 || hour == 12 ? 12 : hour > 12 ? hour - 12 : hour;
    return QString::asprintf(hour >= 12 ? ", %d:%02d pm" : ", %d:%02d am", shown, minute);
}

QStringList DateTexts(const QDateTime& now, const DateFormats& formats, bool includeTime, bool twentyFourHour) {
    const QLocale l = QLocale::system();
    QStringList out;
    const QString suffix = includeTime ? TimeSuffix(now.time().hour(), now.time().minute(), twentyFourHour) : QString();
    const auto add = [&out](const QString& text) {
        if (!text.isEmpty() && !out.contains(text)) out << text;
    };
    // An empty format is skipped before the suffix is added; otherwise it could leave an entry of
    // just ", 14:05", which add() would not see as empty.
    for (const QStringList* list : {&formats.shortDates, &formats.longDates})
        for (const QString& f : *list)
            if (!f.isEmpty()) add(l.toString(now.date(), f) + suffix);
    // These entries are the time alone in the locale's own format, so the 24-hour choice affects
    // only the suffix on the dates.
    if (includeTime)
        for (const QString& f : formats.times)
            if (!f.isEmpty()) add(l.toString(now.time(), f));
    return out;
}

CDateDialog::CDateDialog(QWidget* parent)
    : QDialog(parent), list_(new QComboBox(this)), timeBox_(new QCheckBox(QStringLiteral("Include the time"), this)),
      hour24Box_(new QCheckBox(QStringLiteral("24-hour clock"), this)) {
    setWindowTitle(QStringLiteral("Date and Time"));
    list_->setObjectName(QStringLiteral("223"));
    timeBox_->setObjectName(QStringLiteral("224"));
    hour24Box_->setObjectName(QStringLiteral("225"));
    for (QWidget* w : {static_cast<QWidget*>(list_), static_cast<QWidget*>(timeBox_), static_cast<QWidget*>(hour24Box_)})
        makeTouchSized(w);
    list_->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Date and time:"), this));
    layout->addWidget(list_);
    layout->addWidget(timeBox_);
    layout->addWidget(hour24Box_);
    layout->addStretch();
    QDialogButtonBox* keys = makeDialogKeys(this, {});
    layout->addWidget(keys);
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (started_) text_ = i >= 0 ? list_->itemText(i) : QString();
    });
    connect(timeBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (!started_) return;
        includeTime_ = on ? 1 : 0;
        hour24Box_->setEnabled(on);
        rebuild();
    });
    connect(hour24Box_, &QCheckBox::toggled, this, [this](bool on) {
        if (!started_) return;
        twentyFour_ = on ? 1 : 0;
        rebuild();
    });
    setMinimumSize(460, 260);
}

int CDateDialog::BuildList(int wanted) {
    const bool was = started_;
    // Clearing and filling change the current row, and the handler would replace text_ at each
    // change. The earlier value is put back, not true, because the first build runs before the
    // dialog has started.
    started_ = false;
    list_->clear();
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    list_->addItems(DateTexts(now, LocaleDateFormats(), includeTime_, twentyFour_));
    // A row the new list no longer has becomes 0: with row 4 of five chosen, leaving out the time
    // may shorten the list to three, and the first date is selected.
    const int index = wanted >= 0 && wanted < list_->count() ? wanted : 0;
    list_->setCurrentIndex(list_->count() ? index : -1);
    started_ = was;
    return index;
}

void CDateDialog::rebuild() {
    // The current row is read before BuildList clears the list. BuildList returns 0 even for an
    // empty list, hence the check against the count below.
    const int index = BuildList(list_->currentIndex());
    text_ = index < list_->count() ? list_->itemText(index) : QString();
}

void CDateDialog::showEvent(QShowEvent* e) {
    if (!started_) {
        BuildList(0);
        text_ = list_->count() ? list_->itemText(0) : QString();
        // The boxes are set while started_ is still false; otherwise their handlers would rebuild
        // the list just filled.
        timeBox_->setChecked(includeTime_);
        hour24Box_->setChecked(twentyFour_);
        hour24Box_->setEnabled(includeTime_);
        started_ = true;
    }
    QDialog::showEvent(e);
}

}  // namespace tape
