#!/bin/sh
# Runs a test as an ordinary user, whom file permissions bind, when the
# superuser starts it and the system has setpriv; otherwise as it is, and a
# test that needs such a user skips.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1; then
  home="$(mktemp -d)" || exit 1
  chown 65534:65534 "$home"
  env -u XDG_RUNTIME_DIR HOME="$home" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
  status=$?
  rm -rf "$home"
  exit $status
fi
exec "$@"
