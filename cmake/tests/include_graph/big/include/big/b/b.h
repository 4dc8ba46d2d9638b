#pragma once
#include "big/a/a.h"
