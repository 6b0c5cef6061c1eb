"""Checks montegura-cli json of the character fixtures against the JSON Schema
in doc/. Usage: validate_json.py CLI CATALOGS SCHEMA FILE.rsp...
Exit 77 (skipped) when the jsonschema module is missing."""
import json
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("python3 jsonschema is not installed (Debian: python3-jsonschema): skipped")
    sys.exit(77)

cli, catalogs, schema_path, *files = sys.argv[1:]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failed = False
for name in files:
    out = subprocess.run([cli, "json", name, "--catalogs", catalogs], capture_output=True, check=True).stdout
    errors = list(validator.iter_errors(json.loads(out)))
    for e in errors:
        print(f"{name}: {'/'.join(map(str, e.absolute_path))}: {e.message}")
    failed |= bool(errors)
    # Every key printed is described: the schema and the output move together.
    undescribed = set(json.loads(out)) - set(schema["properties"])
    if undescribed:
        print(f"{name}: keys missing from the schema: {sorted(undescribed)}")
        failed = True
sys.exit(1 if failed else 0)
