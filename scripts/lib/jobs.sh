# Parallel compile jobs: one per processor, but no more than one per 2 GiB of memory (a sanitized
# compile of the larger files takes over a gigabyte). Sourced by the build scripts.
default_jobs() {
  local cpus mem_gib
  cpus=$(nproc 2>/dev/null || echo 2)
  mem_gib=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || echo 4)
  local by_mem=$(( mem_gib / 2 ))
  (( by_mem < 1 )) && by_mem=1
  echo $(( cpus < by_mem ? cpus : by_mem ))
}
