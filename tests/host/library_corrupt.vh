# A registry file that is not JSON is refused: the entry point fails, the file is named and left
# as it was (status 3).
register
unregister
