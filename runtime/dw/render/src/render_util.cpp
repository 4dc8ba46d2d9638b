/*
 * Turns the numbers and words of a definition's attributes into what drawing code takes: pixels,
 * colours, Qt fonts and page sizes, integers and yes/no values. The functions share no state apart
 * from a constant table of font substitutes, and input they do not know falls to a default such as
 * A4, layout units or the caller's fallback. makeFont() builds on toPxY() and the substitutes,
 * paperFont() adapts a finished font for paper, and yesOf() settles the three answers of yesNoOf()
 * into two.
 */
#include "render_util.h"

#include "runtime/units.h"

#include <QFontDatabase>
#include <algorithm>
#include <QHash>
#include <QStringList>

namespace rt::dw::render {

// The layout has 96 pixels to the inch, so 500 thousandths of an inch give 48 pixels and 254
// thousandths of a centimetre 9.6. A code other than 1, 2 or 3 counts as layout units.
double toPxX(double v, int units)
{
    switch (units) {
    case 1: return v;
    case 2: return v * 96.0 / 1000.0;
    case 3: return v * 96.0 / 2540.0;
    default: return rt::unitsToPixelsF(v, rt::Axis::X);
    }
}

double toPxY(double v, int units)
{
    switch (units) {
    case 1: return v;
    case 2: return v * 96.0 / 1000.0;
    case 3: return v * 96.0 / 2540.0;
    default: return rt::unitsToPixelsF(v, rt::Axis::Y);
    }
}

Color pbColor(long long v)
{
    Color c;
    if (v < 0) {
        c.transparent = true;
        return c;
    }
    // Red is in the lowest byte: 255 is pure red, 16711680 pure blue. Anything larger carries flag
    // bits above the 24 colour bits.
    if (v <= 0xFFFFFF) {
        c.color = QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
        return c;
    }
    // Tested ahead of the system colours, so this bit wins when several are set.
    if (v & 0x20000000LL) {
        c.transparent = true;
        return c;
    }
    // A system colour; the low bytes, when set, hold the colour the layout
    // was designed with.
    c.screen = !(v & 0x40000000LL) && !(v & 0x02000000LL);
    // 0x040000FF is red with screen set: the button face bit no longer decides the colour. Low
    // bytes of zero count as not given.
    const long long low = v & 0xFFFFFF;
    if (low != 0) {
        c.color = QColor(int(low & 0xFF), int((low >> 8) & 0xFF), int((low >> 16) & 0xFF));
        return c;
    }
    if (v & 0x40000000LL)
        c.color = QColor(255, 255, 255);      // window background
    else if (v & 0x02000000LL)
        c.color = QColor(0, 0, 0);            // window text
    else if (v & 0x04000000LL)
        c.color = QColor(240, 240, 240);      // button face
    else if (v & 0x10000000LL)
        c.color = QColor(171, 171, 171);      // application workspace
    else
        c.color = QColor(212, 208, 200);
    return c;
}

namespace {

// Faces of the original layouts and what stands in for them here.
QStringList familiesFor(const QString& face)
{
    // The keys are lower case because the look-up lowers the face: "Arial" finds arial.
    static const QHash<QString, QStringList> subst = {
        {QStringLiteral("宋体"), {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("新宋体"), {QStringLiteral("NSimSun"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("黑体"), {QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("楷体_gb2312"), {QStringLiteral("KaiTi"), QStringLiteral("Noto Serif CJK SC")}},
        {QStringLiteral("仿宋_gb2312"), {QStringLiteral("FangSong"), QStringLiteral("Noto Serif CJK SC")}},
        {QStringLiteral("arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("ms sans serif"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("times new roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK SC")}},
    };
    // The requested face comes first, so substitutes serve only where it is not installed; the two
    // general families close the list for faces the table does not know.
    QStringList out;
    if (!face.isEmpty())
        out << face;
    const auto it = subst.constFind(face.toLower());
    if (it != subst.constEnd())
        out << *it;
    out << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("DejaVu Sans");
    return out;
}

} // namespace

QFont makeFont(const QString& face, int height, int units, int weight, bool italic, bool underline, bool strike)
{
    QFont f;
    f.setFamilies(familiesFor(face));
    // Used for a height of 0. A height of -9 is 9 points and gives 12 pixels as well; -10 gives
    // 13.33, rounded to 13.
    double px = 12.0;
    if (height < 0)
        px = -height * 96.0 / 72.0;
    else if (height > 0)
        px = toPxY(height, units);
    f.setPixelSize(std::max(1, int(px + 0.5)));
    // A weight of 0 or less is read as normal, 400.
    f.setWeight(QFont::Weight(std::clamp(weight <= 0 ? 400 : weight, 100, 900)));
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont paperFont(const QFont& f)
{
    QFont out = f;
    // The other style choices, such as makeFont()'s antialiasing, are kept.
    out.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return out;
}

QPageSize paperSize(int code)
{
    switch (code) {
    case 1: case 2: case 18: return QPageSize(QPageSize::Letter);
    case 3: return QPageSize(QPageSize::Tabloid);
    case 4: case 17: return QPageSize(QPageSize::Ledger);
    case 5: return QPageSize(QPageSize::Legal);
    case 6: return QPageSize(QPageSize::Statement);
    case 7: return QPageSize(QPageSize::Executive);
    case 8: return QPageSize(QPageSize::A3);
    case 11: return QPageSize(QPageSize::A5);
    case 12: return QPageSize(QPageSize::JisB4);
    case 13: return QPageSize(QPageSize::JisB5);
    // Qt's own Folio measures 210 by 330 mm, so this sheet is given by its size.
    case 14: return QPageSize(QSizeF(8.5, 13.0), QPageSize::Inch, QStringLiteral("Folio"));
    case 15: return QPageSize(QPageSize::Quarto);
    case 16: return QPageSize(QPageSize::Imperial10x14);
    case 19: return QPageSize(QPageSize::Envelope9);
    case 20: return QPageSize(QPageSize::Comm10E);
    case 27: return QPageSize(QPageSize::EnvelopeDL);
    case 28: return QPageSize(QPageSize::EnvelopeC5);
    case 29: return QPageSize(QPageSize::EnvelopeC3);
    case 30: return QPageSize(QPageSize::EnvelopeC4);
    case 31: return QPageSize(QPageSize::EnvelopeC6);
    default: return QPageSize(QPageSize::A4);
    }
}

int intOf(const QString& text, int fallback)
{
    bool ok = false;
    const QString t = text.trimmed();
    const int v = t.toInt(&ok);
    if (ok)
        return v;
    // Decimals are cut towards zero: "9.7" gives 9 and "-9.7" gives -9.
    const double d = t.toDouble(&ok);
    return ok ? int(d) : fallback;
}

int yesNoOf(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("yes") || t == QLatin1String("1") || t == QLatin1String("true"))
        return 1;
    if (t == QLatin1String("no") || t == QLatin1String("0") || t == QLatin1String("false"))
        return 0;
    return -1;
}

bool yesOf(const QString& text, bool fallback)
{
    const int y = yesNoOf(text);
    return y < 0 ? fallback : y == 1;
}

} // namespace rt::dw::render
