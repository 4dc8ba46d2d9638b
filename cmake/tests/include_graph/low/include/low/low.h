#pragma once
// Stands on nothing.
