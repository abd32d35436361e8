#pragma once

// Makes every component, scene, driver call and state section of the app known, once per
// process.
void RegisterEverything();
