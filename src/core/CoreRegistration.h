#pragma once

// Components of the core layer for templates (GS, SplashUI, Preloader), its rules for the
// driver's "call" and its state for the driver's "state".
void RegisterCore();
