#pragma once

// A hash of the sources and resources this program was built from: two builds that share it
// play a replay the same way.
const char* buildFingerprint();
