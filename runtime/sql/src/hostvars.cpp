#include "hostvars.h"

#include "sqltokens.h"

namespace rt::sql::detail {

ParsedSql parseHostVariables(const QString& sql, bool stripInto)
{
    ParsedSql out;
    std::vector<Token> tokens = tokenize(sql);

    // Drop trailing blanks and semicolons: embedded statements end with ';'.
    while (!tokens.empty() && (!tokens.back().significant() || tokens.back().is(";")))
        tokens.pop_back();

    if (stripInto) {
        int first = -1;
        for (int i = 0; i < int(tokens.size()); ++i) {
            if (tokens[i].significant()) {
                first = i;
                break;
            }
        }
        if (first >= 0 && tokens[first].isWord("select")) {
            int depth = 0;
            for (int i = first + 1; i < int(tokens.size()); ++i) {
                const Token& t = tokens[i];
                if (t.is("("))
                    ++depth;
                else if (t.is(")"))
                    --depth;
                if (depth != 0 || t.kind != Token::Word)
                    continue;
                if (t.isWord("from"))
                    break;
                if (!t.isWord("into"))
                    continue;
                // INTO followed by host variables (with optional indicators).
                int j = i + 1;
                int count = 0;
                int last = i;
                bool expectVar = true;
                for (; j < int(tokens.size()); ++j) {
                    const Token& u = tokens[j];
                    if (!u.significant())
                        continue;
                    if (expectVar && u.kind == Token::Param && u.text.startsWith(u':')) {
                        ++count;
                        last = j;
                        expectVar = false;
                    } else if (!expectVar && u.kind == Token::Param && u.text.startsWith(u':')) {
                        last = j; // an indicator variable
                    } else if (!expectVar && u.is(",")) {
                        expectVar = true;
                    } else {
                        break;
                    }
                }
                if (count > 0 && !expectVar) {
                    for (int k = i; k <= last; ++k)
                        tokens[k] = {Token::Space, QStringLiteral(" ")};
                    out.intoCount = count;
                }
                break;
            }
        }
    }

    for (Token& t : tokens) {
        if (t.kind != Token::Param)
            continue;
        int index = 0;
        if (t.text == u"?") {
            out.names << QStringLiteral("?");
            index = int(out.names.size());
        } else if (t.text.startsWith(u'?')) {
            // An explicit number: refers to that input.
            index = t.text.mid(1).toInt();
            while (out.names.size() < index)
                out.names << QStringLiteral("?");
        } else {
            // The same variable twice is one parameter (names ignore case).
            const QString name = t.text.mid(1);
            for (int k = 0; k < int(out.names.size()); ++k) {
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    index = k + 1;
                    break;
                }
            }
            if (index == 0) {
                out.names << name;
                index = int(out.names.size());
            }
        }
        t.text = u'?' + QString::number(index);
    }
    out.text = join(tokens).trimmed();
    return out;
}

} // namespace rt::sql::detail
