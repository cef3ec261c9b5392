#pragma once
// The date and time dialog: the current date in every short and long format of the locale, with
// the time appended when asked (12- or 24-hour), and the time formats alone.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>


namespace tape {

// The locale's date and time formats (Qt format strings) the list is built from.
struct DateFormats {
    QStringList shortDates, longDates, times;
};
// The user's locale (or the one the tests set).
DateFormats LocaleDateFormats();
void setDateFormatsForTests(std::optional<DateFormats> formats);

// ", 5:45 pm" and its kin for the hour and minute.
QString TimeSuffix(int hour, int minute, bool twentyFourHour);
// The list's texts for a moment: the dates with the suffix, then the times alone, no repeats.
QStringList DateTexts(const QDateTime& now, const DateFormats& formats, bool includeTime, bool twentyFourHour);

class CDateDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDateDialog(QWidget* parent = nullptr);
    QString chosenText() const { return text_; }
    bool includeTime() const { return includeTime_; }
    bool twentyFourHour() const { return twentyFour_; }
    // The clock the list is built from (tests fix it).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    QComboBox* list() const { return list_; }
    QCheckBox* timeBox() const { return timeBox_; }
    QCheckBox* hour24Box() const { return hour24Box_; }
    // Builds the list with the wanted index selected (0 when out of range); answers the index.
    int BuildList(int wanted);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();
    int includeTime_ = 0, twentyFour_ = 0;
    QString text_;
    bool started_ = false;
    QComboBox* list_;
    QCheckBox* timeBox_;
    QCheckBox* hour24Box_;
    std::function<QDateTime()> clock_;
};

}  // namespace tape
