/*
 * Runs named events on objects as chains of handlers and keeps track of which objects are still
 * alive. Both TriggerEvent() and PostEvent() fill an Event and end in dispatch(), the first at
 * once and the second from Qt's event queue. dispatch() picks the part of the chain to run, and
 * runChain() calls it handler by handler, using the shared message() for parameters and results.
 * The global dispatch depth decides which call reports a script's error.
 */
#include "runtime/ui/object.h"

#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/value.h"

#include <QMetaObject>

#include <unordered_set>

namespace rt {

namespace {
// Pointers are only compared here, so a pointer to an object already deleted can be looked up
// without being read.
std::unordered_set<const PowerObject*>& liveObjects()
{
    static std::unordered_set<const PowerObject*> live;
    return live;
}
int g_dispatchDepth = 0;

// The destructor lowers the depth also when an exception leaves the handler.
struct DepthGuard {
    DepthGuard() { ++g_dispatchDepth; }
    ~DepthGuard() { --g_dispatchDepth; }
};

long anyToLong(const std::any& a, long def)
{
    // any_cast matches the exact type and converts nothing, so each type is tried by itself. A
    // double of 2.9 becomes 2; an empty or unlisted type gives def.
    if (const auto* v = std::any_cast<int>(&a)) return *v;
    if (const auto* v = std::any_cast<long>(&a)) return *v;
    if (const auto* v = std::any_cast<long long>(&a)) return long(*v);
    if (const auto* v = std::any_cast<unsigned>(&a)) return long(*v);
    if (const auto* v = std::any_cast<unsigned long>(&a)) return long(*v);
    if (const auto* v = std::any_cast<short>(&a)) return *v;
    if (const auto* v = std::any_cast<bool>(&a)) return *v ? 1 : 0;
    if (const auto* v = std::any_cast<double>(&a)) return long(*v);
    if (const auto* v = std::any_cast<QString>(&a)) return long(Value(*v).toLong());
    if (const auto* v = std::any_cast<Value>(&a)) return long(v->toLong());
    return def;
}
} // namespace

bool inEventDispatch() { return g_dispatchDepth > 0; }

// A nested event loop starts again at depth 0, so events run from it count as outermost and catch
// their own errors. The old depth, say 2, comes back when the loop ends.
detail::LoopLevel::LoopLevel() : m_saved(g_dispatchDepth) { g_dispatchDepth = 0; }
detail::LoopLevel::~LoopLevel() { g_dispatchDepth = m_saved; }

// ---- Event -----------------------------------------------------------------

long Event::argLong(std::size_t i, long def) const
{
    if (i >= args.size())
        return def;
    return anyToLong(args[i], def);
}

QString Event::argString(std::size_t i) const
{
    if (i >= args.size())
        return {};
    const std::any& a = args[i];
    if (const auto* v = std::any_cast<QString>(&a)) return *v;
    if (const auto* v = std::any_cast<const char*>(&a)) return QString::fromUtf8(*v);
    if (const auto* v = std::any_cast<Value>(&a)) return v->toString();
    // Doubles must be handled before the integer path, which would turn 2.5 into 2.
    if (a.type() == typeid(double)) return QString::number(std::any_cast<double>(a));
    if (a.has_value()) {
        const long l = anyToLong(a, 0);
        return QString::number(l);
    }
    return {};
}

long Event::callAncestor()
{
    // Where nothing is overridden the earlier handler has already run, so its result is returned
    // instead of running it again.
    return m_callAncestor ? m_callAncestor() : ancestorReturnValue;
}

// ---- PowerObject -----------------------------------------------------------

PowerObject::PowerObject(const QString& className, QObject* parent)
    : QObject(parent), m_className(className)
{
    liveObjects().insert(this);
}

PowerObject::~PowerObject() { liveObjects().erase(this); }

PowerObject* PowerObject::GetParent() const
{
    // Qt parents that are not PowerObjects are skipped on the way up.
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* po = qobject_cast<PowerObject*>(p))
            return po;
    return nullptr;
}

void PowerObject::addHandler(const QString& event, EventHandler fn, bool overrides)
{
    // Names are stored in lower case, which makes events case-insensitive; the order of
    // registration is the order in the chain.
    m_handlers[event.toLower()].push_back({std::move(fn), overrides});
}

// The lookup itself creates an empty chain, so hasEvent() is true and dispatch() returns 0.
void PowerObject::declare(const QString& event) { m_handlers[event.toLower()]; }

bool PowerObject::hasEvent(const QString& event) const
{
    return m_handlers.find(event.toLower()) != m_handlers.end();
}

// Runs entries lo up to but not including hi; the result is that of the last handler that ran, or
// 0 if none did.
long PowerObject::runChain(const std::vector<Entry>& chain, std::size_t lo, std::size_t hi, Event& e,
                           const QPointer<PowerObject>& self)
{
    long result = 0;
    bool ran = false;
    for (std::size_t i = lo; i < hi; ++i) {
        // A script that closed or destroyed its own object ends the chain.
        if (!self || m_destroyed)
            break;
        e.ancestorReturnValue = result;
        e.hasAncestor = ran;
        if (chain[i].overrides) {
            // The overridden handlers: from the previous override up to i.
            std::size_t from = 0;
            // For a chain of plain, override, plain, override, the last entry (i = 3) finds from =
            // 1, so calling its ancestor runs entries 1 and 2. With no earlier override it starts
            // at 0.
            for (std::size_t j = i; j-- > 0;)
                if (chain[j].overrides) {
                    from = j;
                    break;
                }
            e.m_callAncestor = [this, &chain, from, i, &e, self]() {
                // The ancestors work on a copy, so the fields they change do not alter the event
                // of the overriding handler.
                Event inner = e;
                inner.m_callAncestor = {};
                return runChain(chain, from, i, inner, self);
            };
        } else {
            e.m_callAncestor = {};
        }
        Message& m = message();
        // Reset for each handler, so that one which neither returns nor sets a value yields 0 and
        // not a leftover.
        m.ReturnValue = 0;
        m.WordParm = e.wordParm;
        m.LongParm = e.longParm;
        std::optional<long> r = chain[i].fn(e);
        result = r ? *r : message().ReturnValue;
        ran = true;
    }
    // The closure refers to the chain and the event, so it must not stay behind in the event after
    // the run.
    e.m_callAncestor = {};
    return result;
}

long PowerObject::dispatch(Event& e)
{
    if (m_destroyed)
        return -1;
    auto it = m_handlers.find(e.name.toLower());
    if (it == m_handlers.end())
        return -1;
    e.object = this;
    // A copy: a handler may register handlers or destroy the object.
    const std::vector<Entry> chain = it->second;
    if (chain.empty())
        return 0;
    std::size_t start = 0;
    // The last override is where the run starts: with four handlers and an override at 2, only 2
    // and 3 run by themselves. Earlier ones run only through callAncestor().
    for (std::size_t i = chain.size(); i-- > 0;)
        if (chain[i].overrides) {
            start = i;
            break;
        }

    QPointer<PowerObject> self(this);
    Message& m = message();
    // These three fields are put back afterwards, so a handler that triggers another event finds
    // its own values again. The string, double and object parameters are not restored, so what a
    // called script leaves there stays visible.
    const long savedReturn = m.ReturnValue;
    const long savedWord = m.WordParm, savedLong = m.LongParm;
    const bool outermost = g_dispatchDepth == 0;
    long result = 0;
    {
        DepthGuard depth;
        if (outermost) {
            // Errors must not unwind into the event loop: report and end.
            try {
                result = runChain(chain, start, chain.size(), e, self);
            } catch (const std::exception& ex) {
                MessageBox(QStringLiteral("系统错误"), QString::fromUtf8(ex.what()), Icon::StopSign);
                result = -1;
            }
        } else {
            // An inner error passes through to the outermost dispatch, which ends the scripts in
            // between as well.
            result = runChain(chain, start, chain.size(), e, self);
        }
    }
    // The object may have been deleted by its own handler, so from here on only locals and the
    // shared message are used.
    m.ReturnValue = savedReturn;
    m.WordParm = savedWord;
    m.LongParm = savedLong;
    return result;
}

long PowerObject::TriggerEvent(const QString& event, long word, long lparam)
{
    Event e;
    e.name = event;
    e.wordParm = word;
    e.longParm = lparam;
    return dispatch(e);
}

long PowerObject::TriggerEvent(const QString& event, long word, const QString& lparam)
{
    Event e;
    e.name = event;
    e.wordParm = word;
    e.stringParm = lparam;
    // Marks that the second parameter is in stringParm, not in longParm.
    e.longParmIsString = true;
    return dispatch(e);
}

long PowerObject::TriggerEvent(const QString& event, Args args)
{
    Event e;
    e.name = event;
    e.args = std::move(args);
    return dispatch(e);
}

int PowerObject::post(Event e)
{
    // The result only says whether the call was queued; what the handlers return later is dropped.
    if (m_destroyed || !hasEvent(e.name))
        return -1;
    // The queued call is bound to this object: Qt drops it when the object
    // is deleted, and the flag covers a destroyed object awaiting deletion.
    QMetaObject::invokeMethod(
        this,
        [this, e]() mutable {
            if (!m_destroyed)
                dispatch(e);
        },
        Qt::QueuedConnection);
    return 1;
}

int PowerObject::PostEvent(const QString& event, long word, long lparam)
{
    Event e;
    e.name = event;
    e.wordParm = word;
    e.longParm = lparam;
    return post(std::move(e));
}

int PowerObject::PostEvent(const QString& event, long word, const QString& lparam)
{
    Event e;
    e.name = event;
    e.wordParm = word;
    e.stringParm = lparam;
    e.longParmIsString = true;
    return post(std::move(e));
}

int PowerObject::PostEvent(const QString& event, Args args)
{
    Event e;
    e.name = event;
    e.args = std::move(args);
    return post(std::move(e));
}

// ---- lifetime --------------------------------------------------------------

int Destroy(PowerObject* obj)
{
    if (!IsValid(obj))
        return -1;
    // The destructor event must come before the flag, since dispatch() refuses a destroyed object.
    // Deletion waits for the event loop, so handlers still running can finish.
    obj->TriggerEvent(QStringLiteral("destructor"));
    obj->m_destroyed = true;
    obj->deleteLater();
    return 1;
}

bool IsValid(const PowerObject* obj)
{
    // The order matters: the object is read only after its address was found among the live ones.
    return obj && liveObjects().count(obj) && !obj->isDestroyed();
}

} // namespace rt
