#pragma once

// The driver's calls into the services: the ad configuration's value parsing and the cloud
// save's serialiser.
void RegisterServicesCalls();
