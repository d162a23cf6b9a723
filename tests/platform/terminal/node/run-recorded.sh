#!/bin/bash
# Runs a program the way an interactive shell would, as a job of its own
# in the foreground, and records what the tests check: the terminal's mode
# before and after (stty -g) and the exit status, in the folder given
# first. When the job stops (Ctrl+Z) the mode is recorded as "stopped" and
# the next line typed continues it, as fg would. After the end it prints a
# stand-in shell prompt, which must come on the line below the last page,
# and waits at it as a shell would, so the terminal's modes can be read.
set -m
# A job killed by SIGINT from outside must not end the shell with it.
trap : INT
dir=$1
shift

# Each record appears whole, never half written.
record() {
  cat > "$dir/$1.part" && mv "$dir/$1.part" "$dir/$1"
}

stty -g | record before
"$@"
status=$?
# 148 is 128 + SIGTSTP: the job stopped.
while [ "$status" -eq 148 ]; do
  stty -g | record stopped
  read -r _
  rm -f "$dir/stopped"
  fg > /dev/null
  status=$?
done
stty -g | record after
printf 'PROMPT$ '
echo "$status" | record status
read -r _
