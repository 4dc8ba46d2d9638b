#pragma once
// The runtime's shared message object. A window opened with a parameter
// finds it here while its open event runs; a response window's return value
// lands here for the opener when the opening call returns.
//
// A text parameter goes to StringParm, a number to DoubleParm, an object
// (held as PowerObject*) or a structure (any copyable C++ value, such as
// s_open) to PowerObjectParm. Each opening or closing with a parameter first
// clears all three, so a window never reads a stale parameter of an earlier
// call; a response window closed without a return value leaves them cleared
// (the opener sees "" / 0 / no object: no answer).
#include <QString>

#include <any>

namespace rt {

class PowerObject;

class Message {
public:
    QString StringParm;
    double DoubleParm = 0;
    std::any PowerObjectParm;
    long ReturnValue = 0;   // the default event result, see object.h
    bool Processed = false;
    long WordParm = 0;      // parameters of the event being dispatched
    long LongParm = 0;

    // PowerObjectParm as an object (null when it holds none or a structure).
    PowerObject* powerObject() const;
    template <class T> T* object() const;
    // PowerObjectParm as a structure of type T (null when it holds another).
    template <class T> const T* structure() const { return std::any_cast<T>(&PowerObjectParm); }
    template <class T> T* structure() { return std::any_cast<T>(&PowerObjectParm); }
    bool hasObjectParm() const { return PowerObjectParm.has_value(); }

    void clearParms();
};

Message& message();

// A parameter of OpenWithParm and CloseWithReturn: a text, a number, an
// object or a structure.
class Parm {
public:
    enum class Kind { None, String, Number, Object, Structure };
    Parm() = default;
    Parm(const QString& s) : m_kind(Kind::String), m_string(s) {}
    Parm(const char* s) : m_kind(Kind::String), m_string(QString::fromUtf8(s)) {}
    Parm(double d) : m_kind(Kind::Number), m_number(d) {}
    Parm(int d) : m_kind(Kind::Number), m_number(d) {}
    Parm(long d) : m_kind(Kind::Number), m_number(double(d)) {}
    Parm(long long d) : m_kind(Kind::Number), m_number(double(d)) {}
    Parm(PowerObject* o);
    Parm(std::any a) : m_kind(a.has_value() ? Kind::Structure : Kind::None), m_any(std::move(a)) {}
    // Any other value is passed as a structure.
    template <class T,
              class = std::enable_if_t<!std::is_convertible_v<T, QString> && !std::is_arithmetic_v<std::decay_t<T>> &&
                                       !std::is_pointer_v<std::decay_t<T>> && !std::is_same_v<std::decay_t<T>, std::any> &&
                                       !std::is_same_v<std::decay_t<T>, Parm>>>
    Parm(T&& v) : m_kind(Kind::Structure), m_any(std::forward<T>(v))
    {
    }
    // Pointers to objects derived from PowerObject.
    template <class T, class = std::enable_if_t<std::is_base_of_v<PowerObject, T>>>
    Parm(T* o) : Parm(static_cast<PowerObject*>(o))
    {
    }

    Kind kind() const { return m_kind; }
    // Clears the message parameters and stores this one.
    void applyTo(Message& m) const;

private:
    Kind m_kind = Kind::None;
    QString m_string;
    double m_number = 0;
    std::any m_any;
};

} // namespace rt

#include "runtime/ui/object.h"

template <class T> T* rt::Message::object() const { return qobject_cast<T*>(powerObject()); }
