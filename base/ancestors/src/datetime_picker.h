#pragma once
// The date-time picker window: Qt's date editor with, for DTS_SHOWNONE, a
// check box in front that clears the date. It answers the DTM_ messages.
//
// A digit typed begins a whole date, wherever the cursor stands (a click on
// the year, the day, Tab into the field, the text selected or not): the
// picker takes the text as the clerk types it, with or without separators
// ("2023-12-31", "20231231", a time after the date where the format shows
// one), shows it as typed and holds it once it is a whole date. Meanwhile
// the field is a text field: the cursor keys, Home, End, Ctrl+A, the
// clipboard's keys, Backspace and Delete edit the text typed. A text that
// names no moment is refused with the field's message when the clerk leaves
// it, and stays, selected, for the clerk to mend. A date typed where the
// field shows no time of day is that day at 00:00:00. Backspace and Delete
// over the whole text empty a picker that may hold no date.
#include "base/winapi.h"

#include "runtime/datetime.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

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

    // A picker that may hold no date without a check box: its field is
    // empty then, and getSystemTime answers GDT_NONE.
    void setMayBeEmpty(bool may);
    bool mayBeEmpty() const { return m_mayBeEmpty; }
    bool isEmpty() const { return m_empty; }
    // The field's name in a refusal ("“预计取回”输入的值…"), as its label
    // shows it less the colon after it.
    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }
    // The text the clerk is typing taken as leaving the field takes it:
    // true when taken (or nothing typed), false when refused, its refusal
    // then waiting with the window's others.
    bool acceptTyped();
    // Where Tab (forward) and Shift+Tab take the keys from the picker,
    // instead of the window's next field; true when it took them.
    void setTabOut(std::function<bool(bool forward)> out) { m_tabOut = std::move(out); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Typing over the whole text: the key taken (true), or left to the
    // editor (false).
    bool typedOver(const QKeyEvent* key);
    // What a key did to the text typed: edited it, kept it (nothing more
    // to do, or refused), or passed it on to the editor once the typing
    // was taken.
    enum class Typed { Edited, Kept, Passed };
    // One key over the text typed, its cursor and the other end of its
    // selection: the editing keys of a text, the clipboard's, and any other
    // key ending the typing.
    Typed editTyping(const QKeyEvent* key, int& cursor, int& anchor);
    // The text typed so far shown in the field as typed, the editor at its
    // earliest moment meanwhile.
    void showText(const QString& text);
    // The text typed shown again and selected whole.
    void selectTyped();
    // The moment the typed text names, within the range; invalid for none.
    QDateTime typedMoment() const;
    // Whether the typed text is all the format asks for.
    bool typedComplete() const;
    // Ends the typing: the moment typed taken, an empty text emptying the
    // picker; false (typing kept) when refused, told at once or, as the
    // clerk leaves the field, handed to the window's pending refusals to be
    // told once the keys stop.
    bool finishTyping(bool leaving = false);
    // The typing over (taken, emptied, given up): a refusal of it that
    // waits goes with it.
    void endTyping();
    void cancelTyping();
    void take(const QDateTime& at);
    void showHeld();
    void becomeEmpty();
    // Before the calendar opens or the arrows step an empty picker: today.
    void startFromToday();
    void openCalendar();
    QString styleFormat() const;
    void applyColors();

    std::uint32_t m_style;
    QDateTimeEdit* m_edit = nullptr;
    QCheckBox* m_check = nullptr;
    bool m_hasMin = false, m_hasMax = false;
    QDateTime m_min, m_max;
    std::array<std::int32_t, 6> m_colors{};
    bool m_mayBeEmpty = false;
    bool m_empty = false;          // no date held (m_mayBeEmpty)
    bool m_quiet = false;          // the picker itself changes what the editor shows
    bool m_refusing = false;       // its refusal is being told
    std::optional<QString> m_typing; // typed over the whole text, not taken yet
    // A whole date typed and taken just now, and the moment held before it:
    // a space or a colon typed next goes on with that text.
    struct TakenTyping {
        QString text;
        QDateTime held;
    };
    std::optional<TakenTyping> m_taken;
    QDateTime m_held;              // the moment held when the typing began (invalid: none)
    QString m_caption;
    std::function<bool(bool forward)> m_tabOut;
};

// The record's moment, or an invalid value when it names none.
QDateTime fromRecord(const systemtime& st);
// The moment as a record (milliseconds and day of the week 0).
systemtime toRecord(const QDateTime& dt);

} // namespace base::win
