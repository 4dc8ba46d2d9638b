#include "big/a/a.h"
#include "big/b/b.h"   // the fault: the folder a stands below b
