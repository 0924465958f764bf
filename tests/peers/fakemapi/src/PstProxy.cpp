// The stand-in of Outlook's PST proxy library: nothing to call, only its presence counts.
extern "C" __attribute__((visibility("default"))) int FakePstProxyLoaded() { return 1; }
