/*
 * Rewrites embedded SQL so that its host variables become numbered parameters. The text is cut
 * into tokens, the INTO list of a SELECT is blanked on request, each parameter is marked as
 * compared or not from its neighbours, and then the parameters are renumbered and the tokens
 * joined again. The names and compared lists of the result run parallel: entry i belongs to
 * parameter i + 1. boundValue takes such a mark to decide how a date is bound.
 */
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
            // Only an INTO outside parentheses and before the first outer FROM counts; one inside
            // a subquery is left alone.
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
                // select a, b into :x, :y from t gives a count of 2. With no host variable after
                // it, or a comma left hanging, the INTO stays in the text.
                if (count > 0 && !expectVar) {
                    for (int k = i; k <= last; ++k)
                        tokens[k] = {Token::Space, QStringLiteral(" ")};
                    out.intoCount = count;
                }
                break;
            }
        }
    }

    // Whether the token at i is an operand of a comparison: next to a
    // comparison operator, or a bound of BETWEEN.
    auto isComparison = [](const Token& t) {
        return t.is("=") || t.is("==") || t.is("<") || t.is(">") || t.is("<=") || t.is(">=") || t.is("<>") ||
               t.is("!=") || t.is("!<") || t.is("!>");
    };
    auto neighbour = [&](int i, int step) -> const Token* {
        for (int k = i + step; k >= 0 && k < int(tokens.size()); k += step)
            if (tokens[std::size_t(k)].significant())
                return &tokens[std::size_t(k)];
        return nullptr;
    };
    std::vector<bool> comparedAt(tokens.size(), false);
    int betweenDepth = 0;   // a BETWEEN waits for its AND
    for (int i = 0; i < int(tokens.size()); ++i) {
        const Token& t = tokens[std::size_t(i)];
        if (t.isWord("between")) {
            ++betweenDepth;
            continue;
        }
        if (t.kind != Token::Param)
            continue;
        const Token* before = neighbour(i, -1);
        const Token* after = neighbour(i, 1);
        bool compared = (before && (isComparison(*before) || before->isWord("between"))) ||
                        (after && isComparison(*after));
        // In d between :a and :b, :a follows BETWEEN itself, and :b is recognised by the AND while
        // a BETWEEN is open.
        if (before && before->isWord("and") && betweenDepth > 0) {
            compared = true;
            --betweenDepth;
        }
        comparedAt[std::size_t(i)] = compared;
    }

    for (int ti = 0; ti < int(tokens.size()); ++ti) {
        Token& t = tokens[std::size_t(ti)];
        if (t.kind != Token::Param)
            continue;
        int index = 0;
        if (t.text == u"?") {
            // Each bare ? is a parameter of its own and never shares a number with an earlier one.
            out.names << QStringLiteral("?");
            index = int(out.names.size());
        } else if (t.text.startsWith(u'?')) {
            // An explicit number: refers to that input.
            index = t.text.mid(1).toInt();
            // With one name so far, ?3 adds two placeholders, so that names has an entry for each
            // number up to 3.
            while (out.names.size() < index)
                out.names << QStringLiteral("?");
        } else {
            // The same variable twice is one parameter (names ignore case).
            const QString name = t.text.mid(1);
            // a = :x or b = :X or c = ? becomes a = ?1 or b = ?1 or c = ?2, with the names x and
            // ?.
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
        while (out.compared.size() < out.names.size())
            out.compared << false;
        // The mark is not taken back by a later use: one compared place is enough for the whole
        // parameter, as its number stands for a single value.
        if (comparedAt[std::size_t(ti)])
            out.compared[index - 1] = true;
        t.text = u'?' + QString::number(index);
    }
    out.text = join(tokens).trimmed();
    return out;
}

Value boundValue(const Value& v, bool compared)
{
    // A null date stays null. 2024-03-05 becomes 2024-03-05 00:00:00 when compared, and stays a
    // plain date elsewhere, as in a list of values to insert.
    if (!compared || v.isNull() || v.type() != Type::Date)
        return v;
    return Value(makeDateTime(v.toDate(), QTime(0, 0)));
}

} // namespace rt::sql::detail
