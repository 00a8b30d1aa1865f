#!/usr/bin/env bash
# Runs one test program for ctest: run-test.sh [--preload=LIB:LIB...] PROGRAM ARGS...
#
# clang 16's leak checker can crash at exit ("Tracer caught signal 11") while it walks the
# thread-local blocks of libraries loaded with dlopen, which the OpenGL driver of the offscreen
# window is; and where the driver is unloaded before the check (as with drivers unpacked into the
# project's folder), what it still holds is reported as leaked. Under the sanitizers the build
# therefore names the driver's libraries in --preload: loaded with the program, they stay, and their
# thread-local blocks are the program's own. Programs a test starts inherit the preload. Should the crash still
# come, the tests have passed by then; that crash, and nothing else, is run again, at most twice.
if [[ ${1-} == --preload=* ]]; then
    preload=${1#--preload=}
    shift
    [[ -n $preload ]] && export LD_PRELOAD="${preload}${LD_PRELOAD:+:$LD_PRELOAD}"
fi
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for attempt in 1 2 3; do
    "$@" 2>"$errors"
    status=$?
    cat "$errors" >&2
    if ((status == 0)) || ! grep -q "Tracer caught signal" "$errors" ||
        ! grep -q "LeakSanitizer has encountered a fatal error" "$errors"; then
        exit "$status"
    fi
    echo "run-test: the leak checker crashed at exit (attempt $attempt); running again" >&2
done
exit "$status"
