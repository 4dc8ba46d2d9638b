// The edit in progress: SetText, GetText, AcceptText with itemchanged and
// itemerror.
#include "store_impl.h"
#include "textio.h"

#include "runtime/numbers.h"
#include "runtime/text.h"

#include <QRegularExpression>

namespace rt::dw {

using namespace detail;

int DataStore::SetText(const QString& text)
{
    if (d->current < 1 || d->current > RowCount() || !d->validCol(d->currentCol))
        return -1;
    d->pendingText = text;
    d->beyondMask.reset();
    return 1;
}

int DataStore::SetTextBeyondMask(const QString& text)
{
    if (SetText(text) != 1)
        return -1;
    d->beyondMask = text;
    return 1;
}

QString DataStore::GetText() const
{
    if (d->pendingText)
        return *d->pendingText;
    return GetItemString(d->current, d->currentCol);
}

bool DataStore::hasPendingText() const { return d->pendingText.has_value(); }

void DataStore::SetListedOnly(const QStringList& dropDowns)
{
    d->listedOnly.clear();
    for (const QString& n : dropDowns)
        d->listedOnly << n.trimmed().toLower();
}

namespace {

// Whether the column's validation rule accepts `v` in `row`: the rule is
// evaluated over a copy of the row that holds the new value; gettext() in
// the rule stands for the edited text (as a quoted literal, so the text
// cannot change what the rule says).
bool passesValidation(const DataStore::Impl& s, long row, int c0, const Value& v, const QString& text)
{
    QString rule = s.cols[std::size_t(c0)].validation.trimmed();
    if (rule.isEmpty())
        return true;
    static const QRegularExpression getText(QStringLiteral("\\bgettext\\s*\\(\\s*\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    rule.replace(getText, quoteString(text));
    Expression e = Expression::compile(rule, *s.self);
    if (!e.isValid())
        return true; // a rule the engine cannot read refuses nothing
    const RowData* r = s.row(Buffer::Primary, row);
    if (!r)
        return false;
    RowData* copy = cloneRow(s.layout(), r);
    copy->original = nullptr;
    Encoded enc;
    if (!encodeValue(v, s.layout().kinds[std::size_t(c0)], enc)) {
        freeBlock(copy);
        return false;
    }
    copy = storeEncoded(s.layout(), copy, c0, enc);
    std::vector<RowData*> one{copy};
    RowsContext ctx(*s.self, one);
    const bool ok = e.evaluateBool(ctx, 1);
    freeBlock(copy);
    return ok;
}

// The places a number typed into the column may carry: none in a whole
// number, s in decimal(s), and no more than the column's entry pattern
// shows, or, for a field without one, than its display format shows
// ("#,##0.00"); -1 where nothing limits them.
int placesKept(const ColumnInfo& ci)
{
    int kept = -1;
    if (ci.type == Type::Long)
        kept = 0;
    else if (ci.type == Type::Decimal && ci.scale >= 0)
        kept = ci.scale;
    else if (ci.type != Type::Double)
        return -1;
    const int shown = ci.maskPlaces >= 0 ? ci.maskPlaces : ci.formatPlaces;
    if (shown >= 0 && (kept < 0 || shown < kept))
        kept = shown;
    return kept;
}

// Whether a number typed into the column is a figure the clerk may type
// and its entry pattern has room for (rt::typedFigureFits).
bool typedFigureFits(const ColumnInfo& ci, const QString& text)
{
    if (ci.type != Type::Long && ci.type != Type::Decimal && ci.type != Type::Double)
        return true;
    return rt::typedFigureFits(text, ci.maskWhole);
}

// The value a text typed into the column stands for, when the column can
// hold it: its type, the figure, the column's digits and the places it
// keeps. A number with more places than its column keeps or its entry
// pattern shows is refused rather than rounded: 0.05 into a column without
// places, 2.5 into a whole number, 12.345 into two places would each be
// stored (and shown, and reckoned with) as another figure than the one
// typed. Places that are only noughts change nothing and are taken.
bool typedValue(const ColumnInfo& ci, const QString& text, Value& v)
{
    if (!typedFigureFits(ci, text) || !fieldValue(text, ci.type, v) || !withinColumnDigits(v, ci.type, ci.scale))
        return false;
    if (v.isNull())
        return true;
    const int kept = placesKept(ci);
    if (kept < 0)
        return true;
    const std::optional<Decimal> typed = Decimal::parse(text);
    if (typed && typed->round(kept) != *typed)
        return false;
    if (typed && ci.type == Type::Decimal)
        v = Value(typed->round(kept)); // "12.340" is 12.34
    return true;
}

} // namespace

bool DataStore::holdsTypedText(const QString& column, const QString& text) const
{
    const int col = columnNumber(column);
    if (!d->validCol(col))
        return false;
    Value v;
    return typedValue(d->cols[std::size_t(col - 1)], text, v);
}

int DataStore::AcceptText()
{
    if (!d->pendingText)
        return 1;
    const long row = d->current;
    const int col = d->currentCol;
    const QString text = *d->pendingText;
    if (row < 1 || row > RowCount() || !d->validCol(col)) {
        d->pendingText.reset();
        return 1;
    }
    const ColumnInfo& ci = d->cols[std::size_t(col - 1)];
    const bool beyondMask = d->beyondMask && *d->beyondMask == text;
    // An unchanged text is no change.
    if (!beyondMask && text == GetItemString(row, col)) {
        d->pendingText.reset();
        return 1;
    }
    Value v;
    bool typeOk = !beyondMask && typedValue(ci, text, v);
    // A day typed without a time of day over a stored moment of that same
    // day is no change: the stored time of day stays.
    if (typeOk && ci.type == Type::DateTime && !text.contains(QLatin1Char(':'))) {
        const Value old = GetItemValue(row, col);
        if (!old.isNull() && !v.isNull() && old.toDateTime().date() == v.toDateTime().date()) {
            d->pendingText.reset();
            return 1;
        }
    }
    // A drop-down that keeps only what its list offers takes no other text.
    if (typeOk && !text.trimmed().isEmpty() && !ci.dddwName.isEmpty() &&
        d->listedOnly.contains(ci.dddwName.trimmed().toLower())) {
        DataStore* child = GetChild(ci.name);
        const QString dataCol = ci.dddwData.isEmpty() ? ci.dddwDisplay : ci.dddwData;
        bool listed = false;
        for (long r = 1; child && !dataCol.isEmpty() && r <= child->RowCount() && !listed; ++r)
            listed = child->GetItemString(r, dataCol) == text;
        // A list the database does not answer (the server away) cannot tell
        // what it offers: the text is kept as typed rather than refused.
        if (!listed && child && child->RowCount() == 0 && child->FilteredCount() == 0 && child->transObject() &&
            child->d->args.empty()) {
            const bool quiet = child->d->quietRead;
            child->d->quietRead = true;
            listed = child->Retrieve() < 0;
            child->d->quietRead = quiet;
        }
        typeOk = listed;
    }
    bool ok = typeOk;
    if (ok && ci.editStyle == QLatin1String("checkbox") && ci.type == Type::String)
        v = Value(text);
    if (ok && !passesValidation(*d, row, col - 1, v, text))
        ok = false;
    if (!ok) {
        const ItemErrorAction a = d->events ? d->events->itemError(*this, row, col, text) : ItemErrorAction::RejectWithMessage;
        switch (a) {
        case ItemErrorAction::Accept:
            // The owner takes a value its rule refused; a text the column's
            // type cannot hold has no value to store.
            d->pendingText.reset();
            if (typeOk && row <= RowCount())
                return SetItem(row, col, v) == 1 ? 1 : -1;
            return 1;
        case ItemErrorAction::RejectMayLeave:
            d->pendingText.reset();
            return -1;
        case ItemErrorAction::RejectWithMessage:
            showStoreMessage(QStringLiteral("提示"),
                             ci.validationMsg.isEmpty() ? refusedTyping(QString(), text) : ci.validationMsg);
            return -1;
        case ItemErrorAction::Reject:
            return -1;
        }
        return -1;
    }
    const ItemChangedAction a = d->events ? d->events->itemChanged(*this, row, col, text) : ItemChangedAction::Accept;
    if (a == ItemChangedAction::Reject)
        return -1;
    if (a == ItemChangedAction::RejectMayLeave) {
        d->pendingText.reset();
        return 1;
    }
    d->pendingText.reset();
    // The handler may have moved rows or changed the cell; the edit goes to
    // the row and column it was made in, when they still exist.
    if (row > RowCount())
        return 1;
    return SetItem(row, col, v) == 1 ? 1 : -1;
}

} // namespace rt::dw
