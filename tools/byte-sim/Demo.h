#pragma once
// The built-in tour of every feature, as a scenario.

namespace bytesim {
extern const char* const kDemoScenario;
}
