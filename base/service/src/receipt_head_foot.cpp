// The head and the foot of a receipt for each printer model, and the pinyin
// initials of a text.
#include "base/n_func.h"
#include "base/n_global.h"
#include "base/string_utils.h"
#include "port_names.h"

#include "runtime/gbk.h"
#include "runtime/profile.h"

#include <initializer_list>

namespace base {

namespace {

QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

const QByteArray LF = bytes({10});

} // namespace

void n_func::of_print_header()
{
    const n_global& g = pos::globals();
    const QString& model = g.gs_printertype;
    const bool title = !g.gs_title.isNull() && g.gs_title.size() > 0;
    const int full = g.gi_prt_len;
    const int half = int(full * 0.5);
    const bool large = g.gs_header_large == QLatin1String("1");
    auto centred = [&](int width) { return rt::toGbk(of_xlen_str(g.gs_title, width, 2)); };
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (!model.isNull() && model == QString::fromUtf8(n))
                return true;
        return false;
    };

    QByteArray ls_output;
    if (is({"IBM 4614(SureOne)系列"})) {
        ls_output = LF;
        if (title) {
            if (large)
                ls_output += bytes({27, 87, 49, 27, 104, 49}) + centred(half) + LF + bytes({27, 87, 48, 27, 104, 48});
            else
                ls_output += centred(full) + LF;
        }
    } else if (is({"Epson TM300兼容针打", "Epson TM-U200兼容针打(黑标)"})) {
        ls_output = LF;
        if (title) {
            const bool hz = g.gs_hz == QLatin1String("1");
            if (large) {
                ls_output += bytes({27, 33, 33});
                if (hz)
                    ls_output += bytes({28, 33, 12});
                ls_output += centred(half) + LF;
                if (hz)
                    ls_output += bytes({28, 33, 1});
                ls_output += bytes({27, 33, 1});
            } else {
                ls_output += centred(full) + LF;
            }
        }
    } else if (is({"SEIKO LTP2342兼容热敏"})) {
        if (title && large) {
            // Four pieces: enlarge on, the title, enlarge off, the line feed.
            if (of_print(bytes({10, 14})) != 1 || of_print(centred(half)) != 1 || of_print(bytes({20})) != 1)
                return;
            of_print(LF);
            return;
        }
        ls_output = LF;
        if (title)
            ls_output += centred(full);
    } else if (is({"TP POS58热敏", "RP-POS58NS-S热敏串口", "RP-POS58NS-P热敏并口"})) {
        ls_output = LF;
        if (title)
            ls_output += large ? bytes({27, 14}) + centred(half) + bytes({27, 20}) + LF : centred(full) + LF;
    } else if (is({"WINCOR TM80 热敏"})) {
        ls_output = LF;
        if (title)
            ls_output += bytes({27, 116, 144}) + (large ? centred(half) + bytes({27, 20}) : centred(full)) + LF + LF;
    } else if (is({"北洋BTP-2002CP热敏"})) {
        if (title)
            ls_output = large ? bytes({27, 14}) + centred(half) + bytes({27, 20}) + LF : centred(full) + LF;
    } else if (is({"Posiflex PP4000"})) {
        if (title)
            ls_output = bytes({28, 87, 1}) + centred(full) + bytes({28, 87, 0}) + LF + LF;
    } else if (is({"博施-160K热敏并口"})) {
        ls_output = LF;
        if (title)
            ls_output += centred(full);
        ls_output += LF;
    } else if (is({"中崎AB-58K热敏"})) {
        if (title) {
            if (g.gs_prt_option.startsWith(QLatin1Char('1')))
                ls_output = bytes({27, 33, 48}) + centred(half) + LF + bytes({27, 33, 0}) + LF;
            else
                ls_output = centred(full) + LF + LF;
        }
    } else if (title) {
        // 通用文本打印机, Posiflex PP3000, 使用Windows驱动打印机, TP 100针打
        // and every other model: the title as it is.
        ls_output = centred(full) + LF;
    }
    of_print(ls_output);
}

QByteArray n_func::of_cut_command(const QString& model)
{
    if (model.isNull())
        return {};
    if (model == QStringLiteral("IBM 4614(SureOne)系列"))
        return bytes({27, 100, 49});
    for (const char* m : {"Epson TM300兼容针打", "Epson TM-U200兼容针打(黑标)", "SEIKO LTP2342兼容热敏", "博施-160K热敏并口"})
        if (model == QString::fromUtf8(m))
            return bytes({27, 105});
    // GS V 66 takes the feed before the cut as its parameter: without it
    // the printer would take the first byte of the next receipt.
    if (model == QStringLiteral("北洋BTP-2002CP热敏") || model == QStringLiteral("Epson TM-88III"))
        return bytes({29, 86, 66, 0});
    if (model == QStringLiteral("Posiflex PP4000"))
        return bytes({29, 86, 49, 10});
    return {};
}

void n_func::of_print_footer(bool footer_flag)
{
    const n_global& g = pos::globals();
    // The feed lines are this receipt foot's own setting ("emptyline", 5),
    // not gvar.gi_emptyline.
    const QString emptyline =
        rt::ProfileString(g.initfile, QStringLiteral("pos"), QStringLiteral("emptyline"), QStringLiteral("5"));
    bool ok = false;
    int ll_emptyline = emptyline.trimmed().toShort(&ok);
    if (!ok)
        ll_emptyline = 0;

    // The cut commands are ASCII bytes: the foot is one text of the list form.
    const QChar lf(10);
    QString text = QStringLiteral("");
    QString lgs_footer = g.gs_footer;
    if (footer_flag && !lgs_footer.isEmpty()) {
        for (qsizetype ll_pos = lgs_footer.indexOf(QLatin1String("~n")); ll_pos >= 0;
             ll_pos = lgs_footer.indexOf(QLatin1String("~n"))) {
            text += lf + of_xlen_str(lgs_footer.left(ll_pos), g.gi_prt_len, 2);
            lgs_footer = lgs_footer.mid(ll_pos + 2);
        }
        text += lf + of_xlen_str(lgs_footer, g.gi_prt_len, 2);
    }
    if (!g.gs_footinfo.trimmed().isEmpty())
        text += lf + of_xlen_str(g.gs_footinfo, g.gi_prt_len, 3);
    QByteArray ls_cut_command = of_cut_command(g.gs_printertype);
    if (!g.gs_cut.isNull() && g.gs_cut != QLatin1String("1"))
        ls_cut_command.clear();
    if (ll_emptyline > 0)
        text += QString(ll_emptyline, lf);
    text += QString::fromLatin1(ls_cut_command);

    // The list form, with no null line in it: a null would be printed as
    // an empty line, never make the whole foot vanish.
    of_print(QStringList{text});
    if (g.gs_printertype == QStringLiteral("使用Windows驱动打印机"))
        of_print_win(); // prints the buffer and takes the printed rows out
}

QString n_func::f_get_spell(const QString& as_inputstring) const
{
    if (as_inputstring.isNull())
        return QStringLiteral("");
    return f_get_py_gbk(rt::toGbk(as_inputstring));
}

QString n_func::f_get_spell(const QByteArray& gbk) const { return f_get_py_gbk(gbk); }

} // namespace base
