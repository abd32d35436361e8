#pragma once

// Makes the Hazari table's components available to templates and publishes the live table under
// "hazari" in the automation driver's state. Safe to call again.
void RegisterHazariTable();
