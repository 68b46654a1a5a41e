#!/bin/sh
# Runs a test with VELMORA_SMALL_DISK naming an empty file system of 64 KB,
# mounted in a mount namespace of the test's own (no root needed where user
# namespaces are allowed). Where it cannot be mounted the test runs without
# it and skips.
if command -v unshare >/dev/null 2>&1 &&
  unshare -rm sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=64k velmora-small "$d"' 2>/dev/null; then
  exec unshare -rm sh -c 'd=$(mktemp -d) && mount -t tmpfs -o size=64k velmora-small "$d" &&
    VELMORA_SMALL_DISK="$d" "$@"; status=$?; umount "$d"; rmdir "$d"; exit $status' sh "$@"
fi
exec "$@"
