/*
 * Looks up an object by name in a store's definition and builds its font directly from the
 * attributes, without a layout. Names match regardless of case and the first match wins. An
 * attribute given as an expression counts only by its default text, since no row is involved.
 */
#include "runtime/dw/objectfont.h"

#include "render_util.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/syntax.h"

namespace rt::dw {

QFont objectFont(const DataStore& store, const QString& object)
{
    const Definition* def = store.definition();
    // Without a definition there are no units to read, so 0 is passed; an unknown object name gets
    // the same default font in the definition's units.
    if (!def)
        return render::makeFont(QString(), -9, 0, 400, false, false, false);
    for (int i = 0; i < def->objectCount(); ++i) {
        if (def->objectDef(i).name.compare(object, Qt::CaseInsensitive) != 0)
            continue;
        const AttributeList& a = def->objects()[size_t(i)].attrs;
        auto attr = [&](const char16_t* name, const QString& fallback) {
            return AttrValue(a.text(name, fallback)).defaultText();
        };
        return render::makeFont(attr(u"font.face", QString()), render::intOf(attr(u"font.height", QStringLiteral("-9")), -9),
                                def->units(), render::intOf(attr(u"font.weight", QStringLiteral("400")), 400),
                                render::intOf(attr(u"font.italic", QStringLiteral("0")), 0) != 0,
                                render::intOf(attr(u"font.underline", QStringLiteral("0")), 0) != 0,
                                render::intOf(attr(u"font.strikethrough", QStringLiteral("0")), 0) != 0);
    }
    return render::makeFont(QString(), -9, def->units(), 400, false, false, false);
}

} // namespace rt::dw
