#!/bin/sh
# Runs a test program (the first argument; the rest are its own) as an
# ordinary user, whom file permissions bind, when the superuser starts it
# and the system has setpriv; otherwise as it is, and a test that needs such
# a user skips. It skips too, with exit status 77 and the reason, when what
# the user needs cannot be copied for it.
#
# The checkout may lie in a folder that no other user can read, as a clone
# in a folder of mode 700 does: the user gets a folder of its own with a copy
# of the program and of the folder VELMORA_TEST_SCREENS names (the window
# tests' screens), and runs there.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1; then
  home="$(mktemp -d)" || exit 1
  trap 'rm -rf "$home"' EXIT
  program="$1"
  shift
  copy="$home/$(basename "$program")"
  if ! cp "$program" "$copy"; then
    echo "skipped: the test program $program could not be copied for another user"
    exit 77
  fi
  if [ -n "${VELMORA_TEST_SCREENS:-}" ]; then
    if ! cp -R "$VELMORA_TEST_SCREENS" "$home/screens"; then
      echo "skipped: the screens $VELMORA_TEST_SCREENS could not be copied for another user"
      exit 77
    fi
    VELMORA_TEST_SCREENS="$home/screens"
    export VELMORA_TEST_SCREENS
  fi
  chown -R 65534:65534 "$home"
  cd "$home" || exit 1
  env -u XDG_RUNTIME_DIR HOME="$home" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$copy" "$@"
  exit $?
fi
exec "$@"
