// The compile that precompiles a group's shared headers; it has no code of its own.
