#pragma once

// Components of the services layer for templates (AdsManager, NetworkCheck).
void RegisterServices();
