// The refusals of a window that wait for the clerk's keys to stop.
#include "runtime/dw/pending_refusal.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

namespace rt::dw {

namespace {

// The window a field stands in: a sheet of the frame, or a window of its own.
QWidget* windowOf(const QWidget* field)
{
    for (const QWidget* w = field; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w))
            return const_cast<QWidget*>(w);
    return nullptr;
}

} // namespace

PendingRefusal::PendingRefusal(QWidget* window) : QObject(window)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(quietTime());
    connect(m_timer, &QTimer::timeout, this, [this] { tellRound(false, true); });
}

PendingRefusal& PendingRefusal::of(QWidget* field)
{
    if (PendingRefusal* found = find(field))
        return *found;
    return *new PendingRefusal(windowOf(field));
}

PendingRefusal* PendingRefusal::find(const QWidget* field)
{
    const QWidget* window = windowOf(field);
    if (!window)
        return nullptr;
    for (QObject* child : window->children())
        if (auto* p = dynamic_cast<PendingRefusal*>(child))
            return p;
    return nullptr;
}

int PendingRefusal::quietTime() { return std::max(250, QApplication::keyboardInputInterval()); }

PendingRefusal::State PendingRefusal::state() const
{
    if (m_telling)
        return State::Telling;
    bool any = false;
    for (const Entry& e : m_entries) {
        if (!e.refusal.field)
            continue;
        if (!e.told)
            return State::Waiting;
        any = true;
    }
    return any ? State::Kept : State::Idle;
}

void PendingRefusal::handIn(Refusal refusal)
{
    if (!refusal.field)
        return;
    auto same = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.refusal.field == refusal.field && e.refusal.item == refusal.item;
    });
    if (same != m_entries.end())
        *same = Entry{std::move(refusal), false};
    else
        m_entries.push_back(Entry{std::move(refusal), false});
    if (m_telling)
        return; // the round being told starts the wait again once it is over
    watch(true);
    m_timer->start();
}

void PendingRefusal::taken(const QWidget* field, const QString& item, bool inPlace)
{
    std::erase_if(m_entries, [&](const Entry& e) { return e.refusal.field == field && e.refusal.item == item; });
    dropGone();
    if (m_entries.empty()) {
        m_onToKeptAtLeave = false;
        m_timer->stop();
        watch(false);
        return;
    }
    if (state() != State::Kept || m_telling)
        return;
    // The item the cursor went back to took its text: the next kept one
    // comes back once the key or click that took it is over. Taken while
    // the clerk stays in it, the keys typed next are still the item's:
    // the clerk's Tab, Return or click takes the cursor on.
    if (inPlace) {
        m_onToKeptAtLeave = true;
        watch(true);
        return;
    }
    backToKeptLater();
}

void PendingRefusal::backToKeptLater()
{
    m_onToKeptAtLeave = false;
    const QPointer<PendingRefusal> self(this);
    QTimer::singleShot(0, this, [self, round = m_round] {
        if (self && self->m_round == round && self->state() == State::Kept)
            self->backToKept();
    });
}

void PendingRefusal::withdrawAll(const QWidget* field)
{
    std::erase_if(m_entries, [&](const Entry& e) { return e.refusal.field == field; });
    dropGone();
    if (m_entries.empty()) {
        m_timer->stop();
        watch(false);
    }
}

bool PendingRefusal::holds(const QWidget* field, const QString& item) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.refusal.field == field && e.refusal.item == item; });
}

const QString* PendingRefusal::shownText(const QWidget* field, const QString& item) const
{
    for (const Entry& e : m_entries)
        if (e.refusal.field == field && e.refusal.item == item)
            return &e.refusal.text;
    return nullptr;
}

QEvent::Type PendingRefusal::takeTypedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool PendingRefusal::tellNow(bool takeTyped)
{
    if (m_telling)
        return true;
    // Asked again by the action that was just told (a save taking the text
    // of each of its grids): it hears the answer, the boxes do not come again.
    if (m_justTold && !isIdle())
        return true;
    return tellRound(true, takeTyped);
}

void PendingRefusal::tellAtOnce(Refusal refusal)
{
    if (!refusal.field)
        return;
    if (m_justTold && std::any_of(m_lastRound.begin(), m_lastRound.end(), [&](const auto& told) {
            return told.first == refusal.field && told.second == refusal.item;
        }))
        return; // said for this action already
    handIn(std::move(refusal));
    tellNow(false);
}

void PendingRefusal::takeTyped()
{
    QWidget* keys = QApplication::focusWidget();
    if (!keys || windowOf(keys) != parent())
        return;
    QEvent take(takeTypedEvent());
    QCoreApplication::sendEvent(keys, &take);
}

bool PendingRefusal::tellRound(bool everything, bool takeTyped)
{
    m_onToKeptAtLeave = false;
    m_timer->stop();
    watch(false);
    // What the clerk is typing where the keys are is taken first, as if
    // left: refused, it is told in its turn with the others.
    if (takeTyped) {
        m_telling = true;
        const QPointer<PendingRefusal> self(this);
        this->takeTyped();
        if (!self)
            return true;
        m_telling = false;
        m_timer->stop();
        watch(false);
    }
    dropGone();
    // A text this action was told of already, taken again from its field
    // (the text went back there), is not told twice: the action hears that
    // it is refused still.
    std::optional<std::size_t> toldBefore;
    std::vector<std::size_t> round;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!everything && m_entries[i].told)
            continue;
        if (m_justTold && std::any_of(m_lastRound.begin(), m_lastRound.end(), [&](const auto& told) {
                return told.first == m_entries[i].refusal.field && told.second == m_entries[i].refusal.item;
            })) {
            m_entries[i].told = true;
            if (!toldBefore)
                toldBefore = i;
            continue;
        }
        round.push_back(i);
    }
    if (round.empty()) {
        if (!toldBefore)
            return false;
        // The cursor goes back to it with its text, as when it was told.
        sendBack(*toldBefore);
        return true;
    }
    ++m_round;
    // Each refusal is told in turn, in the order the texts were refused.
    const QPointer<PendingRefusal> self(this);
    m_telling = true;
    std::vector<Refusal> told;
    m_lastRound.clear();
    for (std::size_t i : round) {
        if (i >= m_entries.size())
            break;
        told.push_back(m_entries[i].refusal);
        m_lastRound.emplace_back(m_entries[i].refusal.field, m_entries[i].refusal.item);
        m_entries[i].told = true;
    }
    // Until the action that asked goes back to the event loop, asking
    // again tells nothing more: not while the boxes are shown (their own
    // event loop runs), nor after.
    m_justTold = true;
    for (const Refusal& r : told) {
        if (r.field && r.tell)
            r.tell();
        if (!self)
            return true;
    }
    // The cursor goes back to the first with its text: from there on the
    // text is its field's to mend, and the others wait their turn here.
    const auto first = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.told && e.refusal.field == told.front().field && e.refusal.item == told.front().item;
    });
    if (first != m_entries.end()) {
        const Refusal back = first->refusal;
        m_entries.erase(first);
        if (back.field && back.goBack)
            back.goBack();
        if (!self)
            return true;
    }
    m_telling = false;
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_justTold = false;
    });
    if (state() == State::Waiting) {
        watch(true);
        m_timer->start();
    }
    return true;
}

void PendingRefusal::backToKept()
{
    dropGone();
    if (m_entries.empty() || !m_entries.front().told)
        return;
    sendBack(0);
}

void PendingRefusal::sendBack(std::size_t index)
{
    const Refusal back = m_entries[index].refusal;
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(index));
    const QPointer<PendingRefusal> self(this);
    m_telling = true;
    if (back.field && back.goBack)
        back.goBack();
    if (self)
        m_telling = false;
}

void PendingRefusal::dropGone()
{
    std::erase_if(m_entries, [](const Entry& e) { return !e.refusal.field; });
}

void PendingRefusal::watch(bool on)
{
    if (on == m_watching || !qApp)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool PendingRefusal::eventFilter(QObject*, QEvent* event)
{
    // Every key the program takes while a refusal waits puts it off: the
    // clerk is still typing, wherever that is.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) && m_timer->isActive())
        m_timer->start();
    // The clerk leaves the item that took its text in place: once the key
    // or click has gone where it goes, the next kept refusal comes back.
    if (m_onToKeptAtLeave) {
        bool leaves = event->type() == QEvent::MouseButtonPress;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            leaves = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (leaves) {
            if (state() == State::Kept && !m_telling)
                backToKeptLater();
            m_onToKeptAtLeave = false;
            if (!m_timer->isActive())
                watch(false);
        }
    }
    return false;
}

} // namespace rt::dw
