# Sourced by the install scripts: apt as root (or through sudo), patient with
# another package manager's locks.
# shellcheck shell=bash

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
# Install waits on the lock by itself; the package lists' lock has no such
# wait, so update tries again.
wait_for_lock=(-o DPkg::Lock::Timeout=600)

# apt_update WHO: refreshes the package lists, trying for five minutes.
apt_update() {
  local attempt
  for attempt in $(seq 30); do
    if "${as_root[@]}" apt-get "${wait_for_lock[@]}" update -q; then
      return 0
    fi
    if [ "$attempt" -eq 30 ]; then
      echo "$1: apt-get update kept failing; giving up" >&2
      exit 1
    fi
    echo "$1: apt-get update failed (try $attempt of 30); again in 10 s" >&2
    sleep 10
  done
}

apt_install() {
  "${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "$@"
}
