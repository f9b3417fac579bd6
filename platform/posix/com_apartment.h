// Whether the calling thread has started COM, for the calls that need it.
#pragma once

bool ComStartedOnThisThread();
