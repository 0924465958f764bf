// The unit the shared test header is precompiled for; it holds nothing of its own.
