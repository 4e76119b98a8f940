#!/usr/bin/env bash
# Runs a command under a real X server with a window manager.
source "$(dirname "$0")/session.sh"
start_x
"$@"
