#include "high/high.h"
#include "big/a/a.h"   // the fault: high does not stand on big
