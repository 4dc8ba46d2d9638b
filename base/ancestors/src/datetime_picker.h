#pragma once
// The date-time picker window: Qt's date editor with, for DTS_SHOWNONE, a
// check box in front that clears the date. It answers the DTM_ messages.
#include "base/winapi.h"

#include "runtime/datetime.h"

#include <QDateTime>
#include <QWidget>

#include <array>

class QCheckBox;
class QKeyEvent;
class QDateTimeEdit;

namespace base::win {

class DateTimePicker : public QWidget {
public:
    DateTimePicker(QWidget* parent, std::uint32_t style);

    std::uint32_t style() const { return m_style; }
    QDateTimeEdit* editor() const { return m_edit; }
    QCheckBox* checkBox() const { return m_check; }

    // DTM_GETSYSTEMTIME: GDT_VALID with the record filled, or GDT_NONE.
    std::int32_t getSystemTime(systemtime& st) const;
    // DTM_SETSYSTEMTIME: GDT_NONE clears the date (only with DTS_SHOWNONE),
    // GDT_VALID shows the record's date and time (it must name a real
    // moment within the range).
    bool setSystemTime(std::int32_t flag, const systemtime* st);
    // DTM_GETRANGE / DTM_SETRANGE over two consecutive records.
    std::int32_t getRange(systemtime* range) const;
    bool setRange(std::int32_t flags, const systemtime* range);
    // DTM_SETFORMATA: a format in the picker's own syntax; a null text goes
    // back to the format of the style.
    bool setFormat(const QString& format);
    // DTM_GETMCCOLOR / DTM_SETMCCOLOR: -1 for an index out of range.
    std::int32_t mcColor(std::int32_t index) const;
    std::int32_t setMcColor(std::int32_t index, std::int32_t color);

    // The picker's format turned into the editor's.
    static QString qtFormat(const QString& pickerFormat);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString styleFormat() const;
    // A key typed into the date: true when it completed a whole date
    // (eight digits in a row), which the picker then shows.
    bool wholeDateTyped(const QKeyEvent* key);
    void applyColors();

    std::uint32_t m_style;
    QDateTimeEdit* m_edit = nullptr;
    QCheckBox* m_check = nullptr;
    bool m_hasMin = false, m_hasMax = false;
    QDateTime m_min, m_max;
    std::array<std::int32_t, 6> m_colors{};
    rt::TypedDateDigits m_digits; // typed since the clerk came into the field
};

// The record's moment, or an invalid value when it names none.
QDateTime fromRecord(const systemtime& st);
// The moment as a record (milliseconds and day of the week 0).
systemtime toRecord(const QDateTime& dt);

} // namespace base::win
