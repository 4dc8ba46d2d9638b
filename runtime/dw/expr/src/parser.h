#pragma once
#include "nodes.h"

namespace rt::dw::detail {

// Parses and compiles `text`. On failure returns nullptr with the message
// and the 1-based character position of the fault.
std::unique_ptr<Program> parseProgram(const QString& text, const ExprContext& schema,
                                      const CompileOptions& options, QString& error, int& errorPos);

// The engine's message for a fault at a 0-based position of `text`.
QString faultText(const QString& text, int pos, const QString& what);

} // namespace rt::dw::detail
