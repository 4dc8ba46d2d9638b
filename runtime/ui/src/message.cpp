/*
 * Holds the one shared message object and the typed parameter that fills it.
 */
#include "runtime/ui/message.h"

namespace rt {

Message& message()
{
    static Message m;
    return m;
}

PowerObject* Message::powerObject() const
{
    // A parameter of another type, or a destroyed object, gives null.
    if (const auto* p = std::any_cast<PowerObject*>(&PowerObjectParm))
        return IsValid(*p) ? *p : nullptr;
    return nullptr;
}

void Message::clearParms()
{
    StringParm.clear();
    DoubleParm = 0;
    PowerObjectParm.reset();
}

Parm::Parm(PowerObject* o) : m_kind(o ? Kind::Object : Kind::None), m_any(o ? std::any(o) : std::any()) {}

void Parm::applyTo(Message& m) const
{
    // Clearing first keeps a value of another kind from an earlier call out of sight.
    m.clearParms();
    switch (m_kind) {
    case Kind::None: break;
    case Kind::String: m.StringParm = m_string; break;
    case Kind::Number: m.DoubleParm = m_number; break;
    case Kind::Object:
    case Kind::Structure: m.PowerObjectParm = m_any; break;
    }
}

} // namespace rt
