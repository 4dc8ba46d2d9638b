#pragma once
// Objects with events called by name.
//
// Every window, control, menu and service object is a PowerObject. A class
// registers a handler per event name in its constructor; because C++ runs
// constructors from the root class down, the ancestor's handler is
// registered first and a descendant's handler EXTENDS it: both run, ancestor
// first, and the descendant sees the ancestor's result. A descendant that
// must replace the ancestor's script registers with overrideEvent(); it may
// still run the replaced chain through Event::callAncestor(). A window's
// handler for a control it places extends the control's class handler the
// same way (the window's constructor runs after the control's).
//
// Results. TriggerEvent answers the result of the last handler of the chain.
// A handler that ends without a value of its own (returns void or
// std::nullopt) yields the default event result, the ReturnValue of the
// message object, which the dispatcher sets to 0 before each event (so a
// handler may also answer through message().ReturnValue). An event that the
// object does not declare (no handler and no declare()) is skipped without
// error and TriggerEvent answers -1, as the 4GL's TriggerEvent does; an event
// declared without a script answers 0.
//
// Names of events are compared without regard to case, like the 4GL.
//
// Arguments of the runtime's own events (Event::args, all as long unless
// noted):
//   key              (key code, keyflags: 1 Shift, 2 Ctrl)
//   resize           (sizetype 0 normal / 1 minimised / 2 maximised, newwidth, newheight) layout units
//   rbuttondown      (flags, xpos, ypos) layout units
//   show             (show 1/0, status)
//   selectionchanging / selectionchanged
//                    tree view (oldhandle, newhandle); tab (oldindex, newindex);
//                    list box and drop-down list box (index)
//   clicked / doubleclicked
//                    tree view (handle); list box (index); others none
// An event returning 1 vetoes what it announces where the runtime asks
// (closequery keeps the window open, selectionchanging keeps the old item).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

class PowerObject;
using Args = std::vector<std::any>;

// What one run of an event hands its handlers.
class Event {
public:
    QString name;                    // as the caller spelled it
    PowerObject* object = nullptr;   // the object whose event runs
    long wordParm = 0;
    long longParm = 0;               // numeric long parameter
    QString stringParm;              // a long parameter given as text
    bool longParmIsString = false;   //   (read back like String(lparam, "address"))
    Args args;                       // typed arguments, see the table above
    long ancestorReturnValue = 0;    // result of the handler before this one (0 when none)
    bool hasAncestor = false;        // a handler ran before this one in the chain

    std::size_t argCount() const { return args.size(); }
    // Numeric argument: int, long, long long, unsigned, bool, double, QString
    // or rt::Value all convert; a missing argument gives def.
    long argLong(std::size_t i, long def = 0) const;
    QString argString(std::size_t i) const;
    bool argBool(std::size_t i) const { return argLong(i) != 0; }
    template <class T> const T* argIf(std::size_t i) const
    {
        return i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
    }

    // In a handler registered with overrideEvent(): runs the handlers it
    // replaced (the 4GL's call to the ancestor's script) and answers their
    // result; elsewhere it answers ancestorReturnValue without running anything.
    long callAncestor();

private:
    friend class PowerObject;
    std::function<long()> m_callAncestor;
};

using EventHandler = std::function<std::optional<long>(Event&)>;

namespace detail {
template <class F> EventHandler wrapHandler(F&& f)
{
    using Fn = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fn&, Event&>) {
        using R = std::invoke_result_t<Fn&, Event&>;
        return [fn = Fn(std::forward<F>(f))](Event& e) mutable -> std::optional<long> {
            if constexpr (std::is_void_v<R>) {
                fn(e);
                return std::nullopt;
            } else if constexpr (std::is_same_v<std::decay_t<R>, std::optional<long>>) {
                return fn(e);
            } else {
                return static_cast<long>(fn(e));
            }
        };
    } else {
        static_assert(std::is_invocable_v<Fn&>, "an event handler takes (rt::Event&) or nothing");
        using R = std::invoke_result_t<Fn&>;
        return [fn = Fn(std::forward<F>(f))](Event&) mutable -> std::optional<long> {
            if constexpr (std::is_void_v<R>) {
                fn();
                return std::nullopt;
            } else if constexpr (std::is_same_v<std::decay_t<R>, std::optional<long>>) {
                return fn();
            } else {
                return static_cast<long>(fn());
            }
        };
    }
}
} // namespace detail

class PowerObject : public QObject {
    Q_OBJECT
public:
    explicit PowerObject(const QString& className = QStringLiteral("powerobject"),
                         QObject* parent = nullptr);
    ~PowerObject() override;

    QString className() const { return m_className; }
    void setClassName(const QString& name) { m_className = name; }
    // The object's own name on its parent ("cb_ok", "m_file").
    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    // The nearest PowerObject above this one in the ownership tree.
    PowerObject* GetParent() const;

    // Handlers. on() extends the chain; overrideEvent() replaces what the
    // ancestors registered; declare() declares an event without a script.
    template <class F> void on(const QString& event, F&& handler)
    {
        addHandler(event, detail::wrapHandler(std::forward<F>(handler)), false);
    }
    template <class F> void overrideEvent(const QString& event, F&& handler)
    {
        addHandler(event, detail::wrapHandler(std::forward<F>(handler)), true);
    }
    void declare(const QString& event);
    bool hasEvent(const QString& event) const;

    // Synchronous: runs the chain now and answers its result (-1 when the
    // event is not declared).
    long TriggerEvent(const QString& event, long word = 0, long lparam = 0);
    long TriggerEvent(const QString& event, long word, const QString& lparam);
    long TriggerEvent(const QString& event, Args args);
    // Queued to the event loop; answers 1, or -1 when the event is not
    // declared (nothing is queued). A posted event whose object is destroyed
    // before it runs is dropped.
    int PostEvent(const QString& event, long word = 0, long lparam = 0);
    int PostEvent(const QString& event, long word, const QString& lparam);
    int PostEvent(const QString& event, Args args);

    // Destroy() has been called (the object may still await deletion).
    bool isDestroyed() const { return m_destroyed; }

protected:
    // Runs the chain for a prepared event.
    long dispatch(Event& e);

private:
    friend int Destroy(PowerObject* obj);
    struct Entry {
        EventHandler fn;
        bool overrides = false;
    };
    void addHandler(const QString& event, EventHandler fn, bool overrides);
    long runChain(const std::vector<Entry>& chain, std::size_t lo, std::size_t hi, Event& e,
                  const QPointer<PowerObject>& self);
    int post(Event e);

    QString m_className;
    std::map<QString, std::vector<Entry>> m_handlers; // key: lower-case event name
    bool m_destroyed = false;
};

// Creates an object owned by parent (may be null) and runs its
// "constructor" event.
template <class T, class... A> T* Create(QObject* parent, A&&... args)
{
    T* obj = new T(std::forward<A>(args)...);
    if (parent)
        obj->setParent(parent);
    obj->TriggerEvent(QStringLiteral("constructor"));
    return obj;
}

// Runs the object's "destructor" event, marks it destroyed and deletes it
// once control returns to the event loop (a script that destroys the object
// it runs in must not pull the floor from under itself). Answers 1, or -1
// for an object that is not valid.
int Destroy(PowerObject* obj);

// True while obj refers to a live object that has not been destroyed. Safe
// on a dangling pointer: live objects are kept in a registry.
bool IsValid(const PowerObject* obj);
template <class T> bool IsValid(const QPointer<T>& p) { return IsValid(p.data()); }

// Events are being dispatched below the current event-loop level.
bool inEventDispatch();

// Raised by scripts for a runtime error ("null object reference" and the
// like). The dispatcher that entered from the event loop catches it (and
// any std::exception), shows it in a message box and ends the event with -1.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const char* what() const noexcept override { return m_utf8.constData(); }
    const QString& text() const { return m_text; }

private:
    QString m_text;
    QByteArray m_utf8;
};

namespace detail {
// Dispatch depth of the current event-loop level; a modal loop saves and
// clears it so that its own events catch their errors.
class LoopLevel {
public:
    LoopLevel();
    ~LoopLevel();
    LoopLevel(const LoopLevel&) = delete;
    LoopLevel& operator=(const LoopLevel&) = delete;

private:
    int m_saved;
};
} // namespace detail

} // namespace rt
