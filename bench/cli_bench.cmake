# ombrix-code on a million letters against the core's generation plus the read and the write.
ombrix_benchmark(cli_bench ombrix_cli)
