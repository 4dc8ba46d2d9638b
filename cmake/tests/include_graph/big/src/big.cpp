#include "big/a/a.h"
#include "big/b/b.h"
#include "low/low.h"
