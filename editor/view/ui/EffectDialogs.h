#pragma once
// The colour dialog and the photo-correction wizard that effects dropped on a page ask the user
// through, installed once when the first page view's commands come to life.

void InstallEffectDialogs();
