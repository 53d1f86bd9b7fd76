#!/bin/sh
# Fails when one of the given programs would load a GUI toolkit library (GTK,
# GDK, cairo, X11): the headless test programs must run on a machine without
# a display stack.
status=0
for program in "$@"; do
    found=$(ldd "$program" | grep -E 'lib(gtk|gdk|cairo|X11|wx_gtk)' | awk '{print $1}' | tr '\n' ' ')
    if [ -n "$found" ]; then
        echo "$(basename "$program") loads: $found"
        status=1
    fi
done
[ $status -eq 0 ] && echo "none of the $# programs loads a GUI toolkit library"
exit $status
