// Under ThreadSanitizer: Qt is not instrumented, so its own locking around queued signals is
// invisible and the allocations it makes look like racing writes. Leave the memory calls made from
// uninstrumented libraries out of the race detection; every access of our own code stays checked.
extern "C" const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}
