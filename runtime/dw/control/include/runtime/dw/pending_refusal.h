#pragma once
// A typed text refused as the clerk's keys leave its field is told once the
// keys stop coming, so that the message box takes none of them: the clerk
// goes on where the keys were sent meanwhile. Every refused field shows
// the text typed into it (the value it held stays its value) until it is
// mended. Once the keys stop, what the clerk is typing into the field with
// the keys is taken as if the clerk left it, then each waiting refusal is
// told, once, in the order the texts were refused, and the cursor goes
// back to the first with its text for mending; the others keep their
// texts here until the clerk has mended the one before (the cursor then
// goes on to the next).
//
// One object per window (a sheet of the frame, or a window of its own),
// made at the window's first refusal: the grids' items and the date pickers
// of the window hand their refusals to it. A save, a sort, a filter, a
// print or a close asks it first (tellNow): what waits is told then, the
// cursor goes back to it, and the caller goes no further. The same action
// asking again (a save taking the text of each of its grids) hears the
// answer without the boxes coming again.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class QTimer;

namespace rt::dw {

// A refusal handed in by a field.
struct Refusal {
    QPointer<QWidget> field;          // the control the text was typed into
    QString item;                     // which of its items (a grid's row and column); empty for a field of one value
    QString text;                     // the refused text, as the field showed it
    std::function<void()> tell;       // shows the refusal's message
    std::function<void()> goBack;     // puts the cursor back into the item with the text in it
};

class PendingRefusal : public QObject {
public:
    enum class State {
        Idle,       // nothing refused waits
        Waiting,    // refused texts wait for the keys to stop
        Telling,    // their messages are being shown
        Kept,       // told; refused texts wait in the object for their items to be mended
    };

    // The window's object, made when first asked for.
    static PendingRefusal& of(QWidget* field);
    // The window's object when one was made; null otherwise.
    static PendingRefusal* find(const QWidget* field);
    // How long the keys must rest before a waiting refusal is told.
    static int quietTime();

    State state() const;
    bool isIdle() const { return state() == State::Idle; }
    // A refusal of the field's item: it waits (again) for the keys to stop,
    // in place of an earlier one of the same item.
    void handIn(Refusal refusal);
    // The item took a text (mended, or the list found the entry after all):
    // its refusal is dropped; with refused texts kept, the cursor then goes
    // on to the first of them. `inPlace`: the item took it while the clerk
    // stays in it (an entry completed as typed, chosen from the list): the
    // cursor goes on only once the clerk's Tab, Return or click leaves it,
    // so that the keys typed meanwhile stay in the item.
    void taken(const QWidget* field, const QString& item, bool inPlace = false);
    // Every refusal of the field (its rows were read anew, it is gone).
    void withdrawAll(const QWidget* field);
    bool holds(const QWidget* field, const QString& item) const;
    // The refused text the item shows while its refusal waits or is kept;
    // null when none does.
    const QString* shownText(const QWidget* field, const QString& item) const;
    // Sent to the widget with the keys before the refusals are told: a
    // field being typed into takes its text as if the clerk left it, so
    // that its refusal is told with the others, in turn.
    static QEvent::Type takeTypedEvent();
    // A save, a sort, a filter, a print or a close: what waits or is kept
    // is told now and the cursor goes back to the first refused item with
    // its text. True when something was told: the caller goes no further.
    // `takeTyped`: the field with the keys takes its text first.
    bool tellNow(bool takeTyped = true);
    // A refusal of the text an owner's action took (not left by the
    // clerk): told now, in turn after any that wait, unless this action
    // told it already.
    void tellAtOnce(Refusal refusal);

private:
    explicit PendingRefusal(QWidget* window);
    struct Entry {
        Refusal refusal;
        bool told = false;
    };
    // Tells the refusals not told yet (`everything`: the kept ones too) and
    // takes the cursor back to the first of them; false when none was told.
    bool tellRound(bool everything, bool takeTyped);
    void takeTyped();
    // The first kept refusal goes back into its item, out of the object.
    void backToKept();
    // The first kept refusal goes back into its item once the key or click
    // being handled is over.
    void backToKeptLater();
    void dropGone();
    // Takes the entry at `index` off the list and puts the cursor back on
    // its field with its text, as when it was told.
    void sendBack(std::size_t index);
    void watch(bool on);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTimer* m_timer = nullptr;
    std::vector<Entry> m_entries;
    bool m_telling = false;
    bool m_watching = false;
    unsigned m_round = 0;     // rounds told: a kept refusal called back before one goes no further
    std::vector<std::pair<QPointer<QWidget>, QString>> m_lastRound;   // the items told last
    bool m_justTold = false;  // told for an action that has not yet gone back to the event loop
    bool m_onToKeptAtLeave = false;   // an item taken in place: the cursor goes on at the clerk's leaving key
};

} // namespace rt::dw
