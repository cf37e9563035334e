# Sourced by ./test and ./run: `stage TITLE COMMAND...` prints a header, runs the command and
# prints its time (or that it failed, and exits with its status); `stages_done` prints the total.
stages_start=$SECONDS
stage() {
  local title=$1 start=$SECONDS status=0
  shift
  echo "==> $title" >&2
  "$@" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "==> $title: FAILED (exit $status) after $((SECONDS - start)) s" >&2
    exit "$status"
  fi
  echo "==> $title: done in $((SECONDS - start)) s" >&2
}
stages_done() { echo "==> all done in $((SECONDS - stages_start)) s" >&2; }
