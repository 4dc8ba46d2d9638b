#pragma once
// Built-in functions, application functions, aggregates and the functions
// that reach into the context (evaluate, lookupdisplay).
#include "nodes.h"

#include <QString>
#include <memory>

namespace rt::dw::detail {

struct Builtin {
    enum Flag : std::uint8_t {
        Pure = 1,     // same arguments, same result: may be folded
        NullIn = 2,   // a null argument gives a null result without a call
        Picture = 4,  // the result names a picture file (bitmap)
    };
    const char* name;
    std::int8_t minArgs;
    std::int8_t maxArgs;
    std::uint8_t flags;
    Type result;
    Value (*fn)(const Value* args, int n, const Env& env);
};
constexpr int kMaxBuiltinArgs = 6;

// The built-in function of that name (lower case), or nullptr.
const Builtin* findBuiltin(const QString& lowerName);
NodePtr makeCall(const Builtin& fn, int pos, NodeList args);

// Application functions, looked up at compile time; the entry stays valid
// when the function is registered again or removed (then it answers null).
struct AppEntry {
    QString name;
    AppFunction fn;
};
std::shared_ptr<AppEntry> findAppFunction(const QString& name);
NodePtr makeAppCall(std::shared_ptr<AppEntry> entry, int pos, NodeList args);

enum class AggKind : std::uint8_t {
    Sum, Count, Avg, Max, Min, First, Last, CumulativeSum, CumulativePercent, Percent
};
bool findAggregate(const QString& lowerName, AggKind& kind);

struct AggRange {
    enum class Kind : std::uint8_t { All, Group, Page } kind = Kind::All;
    int level = 1;
};
NodePtr makeAggregate(AggKind kind, int pos, NodePtr arg, AggRange range, bool distinct, NodeList keys);

// evaluate('expr', row): compiles the text against the evaluating context
// (the compiled form is kept while the text and context stay the same).
NodePtr makeEvaluate(int pos, NodePtr text, NodePtr row);
NodePtr makeLookupDisplay(int pos, int col);

} // namespace rt::dw::detail
