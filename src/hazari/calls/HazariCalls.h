#pragma once

// Registers the Hazari rules with the automation driver's call registry.
void RegisterHazariCalls();
