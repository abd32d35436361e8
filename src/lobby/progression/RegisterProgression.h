#pragma once

// Quests, the daily check and the wheel screens: their components, their sections of the
// driver's state, and the hooks through which the dashboard, the tables and the alert reach
// them. Safe to call again.
void RegisterProgression();
