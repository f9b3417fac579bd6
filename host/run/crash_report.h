// A crash inside the plug-in ends the run with a line that says so, in the transcript too, so
// that a failing session shows where it stopped.
#pragma once

void ReportCrashes();
