// The unit a shared precompiled header is compiled for; it holds nothing of its own.
