// The code part of the shell's test resource modules: they hold resources only.
