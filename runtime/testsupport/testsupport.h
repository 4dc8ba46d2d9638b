#pragma once
// Helpers shared by the test executables of every library.
#include <QString>
#include <QTemporaryDir>
