#pragma once
// The run-time environment record.
#include <QString>

namespace rt {

struct Environment {
    QString OSType = QStringLiteral("linux");
    int ScreenWidth = 0;    // pixels
    int ScreenHeight = 0;
    int NumberOfColors = 16777216;
    QString Language = QStringLiteral("chinese");
};

// Fills env; answers 1, or -1 when the runtime has no screen to describe.
int GetEnvironment(Environment& env);

} // namespace rt
